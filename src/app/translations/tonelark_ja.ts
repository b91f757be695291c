<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Accessibility</name>
    <message>
        <source>off</source>
        <extracomment>The preview level turned all the way down: silence.</extracomment>
        <translation>オフ</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>%1 per mille of the file</source>
        <translation>ファイルの %1 パーミル</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>ドライブ</translation>
    </message>
    <message>
        <source>Preview level</source>
        <translation>試聴音量</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Sound files</source>
        <translation>サウンドファイル</translation>
    </message>
    <message>
        <source>Display start</source>
        <translation>表示の開始</translation>
    </message>
    <message>
        <source>Display end</source>
        <translation>表示の終了</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>An unseen button that holds the keyboard focus after a click on Play or Stop.</extracomment>
        <translation>プレーヤー</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>モノラル</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>ステレオ</translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n チャンネル</numerusform>
        </translation>
    </message>
    <message>
        <source>No file shown</source>
        <translation>表示中のファイルなし</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <extracomment>What the waveform strip shows: the file&apos;s name, &quot;mono&quot; or &quot;stereo&quot;, its length.</extracomment>
        <translation>%1、%2、%3</translation>
    </message>
    <message>
        <source>, playing at %1</source>
        <extracomment>Follows the strip&apos;s text while the file is heard: the point heard, in seconds.</extracomment>
        <translation>、%1 を再生中</translation>
    </message>
    <message>
        <source>Tonelark icon</source>
        <translation>Tonelark のアイコン</translation>
    </message>
</context>
<context>
    <name>StayOnTopOffer</name>
    <message>
        <source>This desktop does not let a program keep its window on top: use the desktop&apos;s own &quot;Always on Top&quot; or &quot;Keep Above&quot; instead (usually in the title bar&apos;s window menu).</source>
        <translation>このデスクトップでは、プログラムが自分のウィンドウを常に手前に表示することはできません。代わりにデスクトップの「常に手前に表示」または「最前面に保持」を使ってください (通常はタイトルバーのウィンドウメニューにあります)。</translation>
    </message>
</context>
<context>
    <name>TranslatedTexts</name>
    <message>
        <source>Not a wave file</source>
        <translation>WAV ファイルではありません</translation>
    </message>
    <message>
        <source>Couldn&apos;t get format chunk</source>
        <translation>format チャンクを取得できません</translation>
    </message>
    <message>
        <source>Error reading format</source>
        <translation>フォーマットの読み込み中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Couldn&apos;t get data chunk</source>
        <translation>data チャンクを取得できません</translation>
    </message>
    <message>
        <source>Data chunk too large</source>
        <translation>data チャンクが大きすぎます</translation>
    </message>
    <message>
        <source>Not enough memory for the data chunk</source>
        <translation>data チャンク用のメモリが足りません</translation>
    </message>
    <message>
        <source>the file names no channels or no sample rate</source>
        <translation>チャンネル数またはサンプリングレートが指定されていません</translation>
    </message>
    <message>
        <source>not enough memory for the sound</source>
        <translation>サウンド用のメモリが足りません</translation>
    </message>
    <message>
        <source>the sound is too long to load</source>
        <translation>サウンドが長すぎて読み込めません</translation>
    </message>
    <message>
        <source>not a WAV file</source>
        <translation>WAV ファイルではありません</translation>
    </message>
    <message>
        <source>no format chunk</source>
        <translation>format チャンクがありません</translation>
    </message>
    <message>
        <source>format chunk too short</source>
        <translation>format チャンクが短すぎます</translation>
    </message>
    <message>
        <source>no data chunk</source>
        <translation>data チャンクがありません</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>ファイルを読み込めません</translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>ファイルを開けません</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message>
        <source>folder not found</source>
        <translation>フォルダーが見つかりません</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>開いているファイルが多すぎます</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>モノラル</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>length unknown</source>
        <translation>長さ不明</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>圧縮</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>サウンドファイル</translation>
    </message>
    <message>
        <source>%1-bit</source>
        <translation>%1 ビット</translation>
    </message>
    <message>
        <source>%1-bit float</source>
        <translation>%1 ビット浮動小数点</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 チャンネル</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 バイト</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 バイト</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1 GiB</translation>
    </message>
    <message>
        <source>format %1</source>
        <translation>形式 %1</translation>
    </message>
    <message>
        <source>Error opening input file, rc = %1</source>
        <translation>入力ファイルを開けませんでした (rc = %1)</translation>
    </message>
    <message>
        <source>Couldn&apos;t read sound file: %1</source>
        <translation>サウンドファイルを読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
</context>
<context>
    <name>tonelark::BrowseDialog</name>
    <message>
        <source>Browse for Folder</source>
        <translation>フォルダーの参照</translation>
    </message>
</context>
<context>
    <name>tonelark::FindWindow</name>
    <message>
        <source>Find Sounds</source>
        <translation>サウンドの検索</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Fa&amp;vourites only</source>
        <translation>お気に入りのみ(&amp;V)</translation>
    </message>
    <message>
        <source>Sounds found</source>
        <translation>見つかったサウンド</translation>
    </message>
    <message>
        <source>Library Folders...</source>
        <translation>ライブラリ フォルダー...</translation>
    </message>
    <message>
        <source>The index was damaged: it was put aside and is being built again</source>
        <translation>インデックスが破損していたため、退避して作成し直しています</translation>
    </message>
    <message>
        <source>The index cannot be saved: Find works from memory for this session</source>
        <translation>インデックスを保存できません。このセッションでは検索はメモリ上で行われます</translation>
    </message>
    <message>
        <source>Favourites cannot be saved: they last for this session only</source>
        <translation>お気に入りを保存できません。このセッションの間だけ有効です</translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation>%1 はもう存在しません</translation>
    </message>
    <message>
        <source>waiting for %1</source>
        <translation>%1 を待っています</translation>
    </message>
    <message>
        <source>scanning: %L1 files found, reading %2</source>
        <translation>スキャン中: %L1 個のファイルを検出、%2 を読み込み中</translation>
    </message>
    <message>
        <source>%L1 sounds in the library</source>
        <translation>ライブラリ内のサウンド: %L1 個</translation>
    </message>
    <message>
        <source>1 sound</source>
        <translation>1 個のサウンド</translation>
    </message>
    <message>
        <source>%L1 sounds, the first %L2 shown</source>
        <translation>%L1 個のサウンド (最初の %L2 個を表示)</translation>
    </message>
    <message>
        <source>%L1 sounds</source>
        <translation>%L1 個のサウンド</translation>
    </message>
    <message>
        <source>waiting for the index</source>
        <translation>インデックスを待っています</translation>
    </message>
    <message>
        <source>The index does not answer: trying again</source>
        <translation>インデックスが応答しません。再試行しています</translation>
    </message>
</context>
<context>
    <name>tonelark::FoundSoundDelegate</name>
    <message>
        <source>missing</source>
        <translation>見つかりません</translation>
    </message>
</context>
<context>
    <name>tonelark::LevelControl</name>
    <message>
        <source>Level: %1</source>
        <translation>音量: %1</translation>
    </message>
</context>
<context>
    <name>tonelark::LibraryFoldersDialog</name>
    <message>
        <source>Add Folder</source>
        <translation>フォルダーの追加</translation>
    </message>
    <message>
        <source>Library Folders</source>
        <translation>ライブラリ フォルダー</translation>
    </message>
    <message>
        <source>Library folders</source>
        <translation>ライブラリ フォルダー</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>追加(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
</context>
<context>
    <name>tonelark::TitleBarButton</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
</context>
<context>
    <name>tonelark::frmAbout</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>バージョン %1.%2.%3</translation>
    </message>
    <message>
        <source>About Tonelark</source>
        <translation>Tonelark について</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>バージョン </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>Use this program at your own risk.</source>
        <translation>このプログラムは自己責任でご使用ください。</translation>
    </message>
    <message>
        <source>© 2026 Tonelark project</source>
        <translation>© 2026 Tonelark プロジェクト</translation>
    </message>
    <message>
        <source>Visit the Tonelark project at:</source>
        <translation>Tonelark プロジェクトのサイト:</translation>
    </message>
    <message>
        <source>The author assumes no liability for</source>
        <translation>このプログラムによって生じた損害に</translation>
    </message>
    <message>
        <source>damages caused by this program.</source>
        <translation>作者は一切責任を負いません。</translation>
    </message>
</context>
<context>
    <name>tonelark::frmPlay</name>
    <message>
        <source>start pos</source>
        <translation>開始位置</translation>
    </message>
    <message>
        <source>end pos</source>
        <translation>終了位置</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>Default &amp;Folder...</source>
        <translation>既定のフォルダー(&amp;F)...</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>常に手前に表示(&amp;T)</translation>
    </message>
    <message>
        <source>Show &amp;Graph</source>
        <translation>波形を表示(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;AutoPlay</source>
        <translation>自動再生(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Loop</source>
        <translation>ループ再生(&amp;L)</translation>
    </message>
    <message>
        <source>All &amp;Sound Files</source>
        <translation>すべてのサウンドファイル(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Tonelark について(&amp;A)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Please select the default folder, which will be opened every time you start Tonelark.</source>
        <translation>既定のフォルダーを選択してください。Tonelark を起動するたびにこのフォルダーが開きます。</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>コンピューター</translation>
    </message>
    <message>
        <source>Find &amp;Sounds...</source>
        <translation>サウンドの検索(&amp;S)...</translation>
    </message>
</context>
</TS>
