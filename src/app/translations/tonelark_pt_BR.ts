<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Accessibility</name>
    <message>
        <source>off</source>
        <extracomment>The preview level turned all the way down: silence.</extracomment>
        <translation>desligado</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>%1 per mille of the file</source>
        <translation>%1 por mil do arquivo</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>Preview level</source>
        <translation>Volume da pré-escuta</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Pastas</translation>
    </message>
    <message>
        <source>Sound files</source>
        <translation>Arquivos de som</translation>
    </message>
    <message>
        <source>Display start</source>
        <translation>Início da exibição</translation>
    </message>
    <message>
        <source>Display end</source>
        <translation>Fim da exibição</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>An unseen button that holds the keyboard focus after a click on Play or Stop.</extracomment>
        <translation>Reprodutor</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>estéreo</translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n canal</numerusform>
            <numerusform>%n canais</numerusform>
        </translation>
    </message>
    <message>
        <source>No file shown</source>
        <translation>Nenhum arquivo exibido</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <extracomment>What the waveform strip shows: the file&apos;s name, &quot;mono&quot; or &quot;stereo&quot;, its length.</extracomment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>, playing at %1</source>
        <extracomment>Follows the strip&apos;s text while the file is heard: the point heard, in seconds.</extracomment>
        <translation>, reproduzindo em %1</translation>
    </message>
    <message>
        <source>Tonelark icon</source>
        <translation>Ícone do Tonelark</translation>
    </message>
</context>
<context>
    <name>StayOnTopOffer</name>
    <message>
        <source>This desktop does not let a program keep its window on top: use the desktop&apos;s own &quot;Always on Top&quot; or &quot;Keep Above&quot; instead (usually in the title bar&apos;s window menu).</source>
        <translation>Este ambiente de trabalho não permite que um programa mantenha sua janela sempre no topo: use a opção “Sempre no topo” ou “Manter acima” do próprio ambiente (geralmente no menu da janela, na barra de título).</translation>
    </message>
</context>
<context>
    <name>TranslatedTexts</name>
    <message>
        <source>Not a wave file</source>
        <translation>Não é um arquivo WAV</translation>
    </message>
    <message>
        <source>Couldn&apos;t get format chunk</source>
        <translation>Não foi possível obter o bloco de formato</translation>
    </message>
    <message>
        <source>Error reading format</source>
        <translation>Erro ao ler o formato</translation>
    </message>
    <message>
        <source>Couldn&apos;t get data chunk</source>
        <translation>Não foi possível obter o bloco de dados</translation>
    </message>
    <message>
        <source>Data chunk too large</source>
        <translation>Bloco de dados grande demais</translation>
    </message>
    <message>
        <source>Not enough memory for the data chunk</source>
        <translation>Memória insuficiente para o bloco de dados</translation>
    </message>
    <message>
        <source>the file names no channels or no sample rate</source>
        <translation>o arquivo não informa canais nem taxa de amostragem</translation>
    </message>
    <message>
        <source>not enough memory for the sound</source>
        <translation>memória insuficiente para o som</translation>
    </message>
    <message>
        <source>the sound is too long to load</source>
        <translation>o som é longo demais para ser carregado</translation>
    </message>
    <message>
        <source>not a WAV file</source>
        <translation>não é um arquivo WAV</translation>
    </message>
    <message>
        <source>no format chunk</source>
        <translation>sem bloco de formato</translation>
    </message>
    <message>
        <source>format chunk too short</source>
        <translation>bloco de formato curto demais</translation>
    </message>
    <message>
        <source>no data chunk</source>
        <translation>sem bloco de dados</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>não foi possível ler o arquivo</translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>não foi possível abrir o arquivo</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>arquivo não encontrado</translation>
    </message>
    <message>
        <source>folder not found</source>
        <translation>pasta não encontrada</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permissão negada</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>memória insuficiente</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>arquivos abertos demais</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>estéreo</translation>
    </message>
    <message>
        <source>length unknown</source>
        <translation>duração desconhecida</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>comprimido</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Arquivo de som</translation>
    </message>
    <message>
        <source>%1-bit</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>%1-bit float</source>
        <translation>%1 bits ponto flutuante</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canais</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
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
        <translation>formato %1</translation>
    </message>
    <message>
        <source>Error opening input file, rc = %1</source>
        <translation>Erro ao abrir o arquivo de entrada, rc = %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t read sound file: %1</source>
        <translation>Não foi possível ler o arquivo de som: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>off</source>
        <translation>desligado</translation>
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
        <translation>Procurar pasta</translation>
    </message>
</context>
<context>
    <name>tonelark::FindWindow</name>
    <message>
        <source>Find Sounds</source>
        <translation>Buscar sons</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Fa&amp;vourites only</source>
        <translation>Somente &amp;favoritos</translation>
    </message>
    <message>
        <source>Sounds found</source>
        <translation>Sons encontrados</translation>
    </message>
    <message>
        <source>Library Folders...</source>
        <translation>Pastas da biblioteca...</translation>
    </message>
    <message>
        <source>The index was damaged: it was put aside and is being built again</source>
        <translation>O índice estava danificado: foi posto de lado e está sendo reconstruído</translation>
    </message>
    <message>
        <source>The index cannot be saved: Find works from memory for this session</source>
        <translation>Não é possível salvar o índice: nesta sessão a busca funciona na memória</translation>
    </message>
    <message>
        <source>Favourites cannot be saved: they last for this session only</source>
        <translation>Não é possível salvar os favoritos: eles valem somente nesta sessão</translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation>%1 não existe mais</translation>
    </message>
    <message>
        <source>waiting for %1</source>
        <translation>aguardando %1</translation>
    </message>
    <message>
        <source>scanning: %L1 files found, reading %2</source>
        <translation>verificando: %L1 arquivos encontrados, lendo %2</translation>
    </message>
    <message>
        <source>%L1 sounds in the library</source>
        <translation>%L1 sons na biblioteca</translation>
    </message>
    <message>
        <source>1 sound</source>
        <translation>1 som</translation>
    </message>
    <message>
        <source>%L1 sounds, the first %L2 shown</source>
        <translation>%L1 sons, exibindo os primeiros %L2</translation>
    </message>
    <message>
        <source>%L1 sounds</source>
        <translation>%L1 sons</translation>
    </message>
    <message>
        <source>waiting for the index</source>
        <translation>aguardando o índice</translation>
    </message>
    <message>
        <source>The index does not answer: trying again</source>
        <translation>O índice não responde: tentando novamente</translation>
    </message>
</context>
<context>
    <name>tonelark::FoundSoundDelegate</name>
    <message>
        <source>missing</source>
        <translation>ausente</translation>
    </message>
</context>
<context>
    <name>tonelark::LevelControl</name>
    <message>
        <source>Level: %1</source>
        <translation>Volume: %1</translation>
    </message>
</context>
<context>
    <name>tonelark::LibraryFoldersDialog</name>
    <message>
        <source>Add Folder</source>
        <translation>Adicionar pasta</translation>
    </message>
    <message>
        <source>Library Folders</source>
        <translation>Pastas da biblioteca</translation>
    </message>
    <message>
        <source>Library folders</source>
        <translation>Pastas da biblioteca</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Adicionar...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remover</translation>
    </message>
</context>
<context>
    <name>tonelark::TitleBarButton</name>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
</context>
<context>
    <name>tonelark::frmAbout</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Versão %1.%2.%3</translation>
    </message>
    <message>
        <source>About Tonelark</source>
        <translation>Sobre o Tonelark</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Versão </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Use this program at your own risk.</source>
        <translation>Use por sua conta e risco.</translation>
    </message>
    <message>
        <source>© 2026 Tonelark project</source>
        <translation>© 2026 Projeto Tonelark</translation>
    </message>
    <message>
        <source>Visit the Tonelark project at:</source>
        <translation>Visite o projeto Tonelark em:</translation>
    </message>
    <message>
        <source>The author assumes no liability for</source>
        <translation>O autor não se responsabiliza por</translation>
    </message>
    <message>
        <source>damages caused by this program.</source>
        <translation>danos causados por este programa.</translation>
    </message>
</context>
<context>
    <name>tonelark::frmPlay</name>
    <message>
        <source>start pos</source>
        <translation>início</translation>
    </message>
    <message>
        <source>end pos</source>
        <translation>fim</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opções</translation>
    </message>
    <message>
        <source>Default &amp;Folder...</source>
        <translation>Pasta &amp;padrão...</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>Sempre no &amp;topo</translation>
    </message>
    <message>
        <source>Show &amp;Graph</source>
        <translation>Mostrar &amp;forma de onda</translation>
    </message>
    <message>
        <source>&amp;AutoPlay</source>
        <translation>Reprodução &amp;automática</translation>
    </message>
    <message>
        <source>&amp;Loop</source>
        <translation>&amp;Repetir</translation>
    </message>
    <message>
        <source>All &amp;Sound Files</source>
        <translation>Todos os arquivos de &amp;som</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Sobre</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Please select the default folder, which will be opened every time you start Tonelark.</source>
        <translation>Selecione a pasta padrão, que será aberta sempre que você iniciar o Tonelark.</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Meu computador</translation>
    </message>
    <message>
        <source>Find &amp;Sounds...</source>
        <translation>&amp;Buscar sons...</translation>
    </message>
</context>
</TS>
