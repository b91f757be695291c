<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Accessibility</name>
    <message>
        <source>off</source>
        <extracomment>The preview level turned all the way down: silence.</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>%1 per mille of the file</source>
        <translation>文件的千分之 %1</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>驱动器</translation>
    </message>
    <message>
        <source>Preview level</source>
        <translation>试听音量</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Sound files</source>
        <translation>声音文件</translation>
    </message>
    <message>
        <source>Display start</source>
        <translation>显示起点</translation>
    </message>
    <message>
        <source>Display end</source>
        <translation>显示终点</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>An unseen button that holds the keyboard focus after a click on Play or Stop.</extracomment>
        <translation>播放器</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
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
        <translation>单声道</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>立体声</translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n 个声道</numerusform>
        </translation>
    </message>
    <message>
        <source>No file shown</source>
        <translation>未显示文件</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <extracomment>What the waveform strip shows: the file&apos;s name, &quot;mono&quot; or &quot;stereo&quot;, its length.</extracomment>
        <translation>%1，%2，%3</translation>
    </message>
    <message>
        <source>, playing at %1</source>
        <extracomment>Follows the strip&apos;s text while the file is heard: the point heard, in seconds.</extracomment>
        <translation>，正在播放 %1</translation>
    </message>
    <message>
        <source>Tonelark icon</source>
        <translation>Tonelark 图标</translation>
    </message>
</context>
<context>
    <name>StayOnTopOffer</name>
    <message>
        <source>This desktop does not let a program keep its window on top: use the desktop&apos;s own &quot;Always on Top&quot; or &quot;Keep Above&quot; instead (usually in the title bar&apos;s window menu).</source>
        <translation>此桌面不允许程序将自己的窗口保持在最前。请改用桌面自带的“总在最前”或“保持在其他窗口之上”功能（通常位于标题栏的窗口菜单中）。</translation>
    </message>
</context>
<context>
    <name>TranslatedTexts</name>
    <message>
        <source>Not a wave file</source>
        <translation>不是 WAV 文件</translation>
    </message>
    <message>
        <source>Couldn&apos;t get format chunk</source>
        <translation>无法获取格式块</translation>
    </message>
    <message>
        <source>Error reading format</source>
        <translation>读取格式时出错</translation>
    </message>
    <message>
        <source>Couldn&apos;t get data chunk</source>
        <translation>无法获取数据块</translation>
    </message>
    <message>
        <source>Data chunk too large</source>
        <translation>数据块过大</translation>
    </message>
    <message>
        <source>Not enough memory for the data chunk</source>
        <translation>内存不足，无法载入数据块</translation>
    </message>
    <message>
        <source>the file names no channels or no sample rate</source>
        <translation>文件未指定声道数或采样率</translation>
    </message>
    <message>
        <source>not enough memory for the sound</source>
        <translation>内存不足，无法载入声音</translation>
    </message>
    <message>
        <source>the sound is too long to load</source>
        <translation>声音太长，无法载入</translation>
    </message>
    <message>
        <source>not a WAV file</source>
        <translation>不是 WAV 文件</translation>
    </message>
    <message>
        <source>no format chunk</source>
        <translation>没有格式块</translation>
    </message>
    <message>
        <source>format chunk too short</source>
        <translation>格式块过短</translation>
    </message>
    <message>
        <source>no data chunk</source>
        <translation>没有数据块</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>无法读取文件</translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>找不到文件</translation>
    </message>
    <message>
        <source>folder not found</source>
        <translation>找不到文件夹</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>打开的文件过多</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>单声道</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>立体声</translation>
    </message>
    <message>
        <source>length unknown</source>
        <translation>时长未知</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>压缩</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>声音文件</translation>
    </message>
    <message>
        <source>%1-bit</source>
        <translation>%1 位</translation>
    </message>
    <message>
        <source>%1-bit float</source>
        <translation>%1 位浮点</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 声道</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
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
        <translation>格式 %1</translation>
    </message>
    <message>
        <source>Error opening input file, rc = %1</source>
        <translation>打开输入文件时出错，rc = %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t read sound file: %1</source>
        <translation>无法读取声音文件：%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>off</source>
        <translation>关闭</translation>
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
        <translation>浏览文件夹</translation>
    </message>
</context>
<context>
    <name>tonelark::FindWindow</name>
    <message>
        <source>Find Sounds</source>
        <translation>查找声音</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Fa&amp;vourites only</source>
        <translation>仅收藏(&amp;V)</translation>
    </message>
    <message>
        <source>Sounds found</source>
        <translation>找到的声音</translation>
    </message>
    <message>
        <source>Library Folders...</source>
        <translation>声音库文件夹...</translation>
    </message>
    <message>
        <source>The index was damaged: it was put aside and is being built again</source>
        <translation>索引已损坏：已将其移到一旁，正在重建</translation>
    </message>
    <message>
        <source>The index cannot be saved: Find works from memory for this session</source>
        <translation>无法保存索引：本次会话中查找仅在内存中进行</translation>
    </message>
    <message>
        <source>Favourites cannot be saved: they last for this session only</source>
        <translation>无法保存收藏：仅在本次会话中有效</translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation>%1 已不存在</translation>
    </message>
    <message>
        <source>waiting for %1</source>
        <translation>正在等待 %1</translation>
    </message>
    <message>
        <source>scanning: %L1 files found, reading %2</source>
        <translation>正在扫描：已找到 %L1 个文件，正在读取 %2</translation>
    </message>
    <message>
        <source>%L1 sounds in the library</source>
        <translation>声音库中有 %L1 个声音</translation>
    </message>
    <message>
        <source>1 sound</source>
        <translation>1 个声音</translation>
    </message>
    <message>
        <source>%L1 sounds, the first %L2 shown</source>
        <translation>%L1 个声音，显示前 %L2 个</translation>
    </message>
    <message>
        <source>%L1 sounds</source>
        <translation>%L1 个声音</translation>
    </message>
    <message>
        <source>waiting for the index</source>
        <translation>正在等待索引</translation>
    </message>
    <message>
        <source>The index does not answer: trying again</source>
        <translation>索引无响应：正在重试</translation>
    </message>
</context>
<context>
    <name>tonelark::FoundSoundDelegate</name>
    <message>
        <source>missing</source>
        <translation>缺失</translation>
    </message>
</context>
<context>
    <name>tonelark::LevelControl</name>
    <message>
        <source>Level: %1</source>
        <translation>音量：%1</translation>
    </message>
</context>
<context>
    <name>tonelark::LibraryFoldersDialog</name>
    <message>
        <source>Add Folder</source>
        <translation>添加文件夹</translation>
    </message>
    <message>
        <source>Library Folders</source>
        <translation>声音库文件夹</translation>
    </message>
    <message>
        <source>Library folders</source>
        <translation>声音库文件夹</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>添加(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>移除(&amp;R)</translation>
    </message>
</context>
<context>
    <name>tonelark::TitleBarButton</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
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
        <translation>版本 %1.%2.%3</translation>
    </message>
    <message>
        <source>About Tonelark</source>
        <translation>关于 Tonelark</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>版本 </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Use this program at your own risk.</source>
        <translation>使用本程序的风险由您自行承担。</translation>
    </message>
    <message>
        <source>© 2026 Tonelark project</source>
        <translation>© 2026 Tonelark 项目</translation>
    </message>
    <message>
        <source>Visit the Tonelark project at:</source>
        <translation>访问 Tonelark 项目网站：</translation>
    </message>
    <message>
        <source>The author assumes no liability for</source>
        <translation>对于本程序造成的任何损失，</translation>
    </message>
    <message>
        <source>damages caused by this program.</source>
        <translation>作者概不负责。</translation>
    </message>
</context>
<context>
    <name>tonelark::frmPlay</name>
    <message>
        <source>start pos</source>
        <translation>起始位置</translation>
    </message>
    <message>
        <source>end pos</source>
        <translation>结束位置</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>Default &amp;Folder...</source>
        <translation>默认文件夹(&amp;F)...</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>总在最前(&amp;T)</translation>
    </message>
    <message>
        <source>Show &amp;Graph</source>
        <translation>显示波形(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;AutoPlay</source>
        <translation>自动播放(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Loop</source>
        <translation>循环播放(&amp;L)</translation>
    </message>
    <message>
        <source>All &amp;Sound Files</source>
        <translation>所有声音文件(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please select the default folder, which will be opened every time you start Tonelark.</source>
        <translation>请选择默认文件夹，每次启动 Tonelark 时都会打开该文件夹。</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>计算机</translation>
    </message>
    <message>
        <source>Find &amp;Sounds...</source>
        <translation>查找声音(&amp;S)...</translation>
    </message>
</context>
</TS>
