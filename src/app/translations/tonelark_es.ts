<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Accessibility</name>
    <message>
        <source>off</source>
        <extracomment>The preview level turned all the way down: silence.</extracomment>
        <translation>apagado</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>%1 per mille of the file</source>
        <translation>%1 por mil del archivo</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Preview level</source>
        <translation>Volumen de preescucha</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>Sound files</source>
        <translation>Archivos de sonido</translation>
    </message>
    <message>
        <source>Display start</source>
        <translation>Inicio de la vista</translation>
    </message>
    <message>
        <source>Display end</source>
        <translation>Fin de la vista</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>An unseen button that holds the keyboard focus after a click on Play or Stop.</extracomment>
        <translation>Reproductor</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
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
            <numerusform>%n canales</numerusform>
        </translation>
    </message>
    <message>
        <source>No file shown</source>
        <translation>Ningún archivo mostrado</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <extracomment>What the waveform strip shows: the file&apos;s name, &quot;mono&quot; or &quot;stereo&quot;, its length.</extracomment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>, playing at %1</source>
        <extracomment>Follows the strip&apos;s text while the file is heard: the point heard, in seconds.</extracomment>
        <translation>, reproduciendo en %1</translation>
    </message>
    <message>
        <source>Tonelark icon</source>
        <translation>Icono de Tonelark</translation>
    </message>
</context>
<context>
    <name>StayOnTopOffer</name>
    <message>
        <source>This desktop does not let a program keep its window on top: use the desktop&apos;s own &quot;Always on Top&quot; or &quot;Keep Above&quot; instead (usually in the title bar&apos;s window menu).</source>
        <translation>Este escritorio no permite que un programa mantenga su ventana encima de las demás: use en su lugar la opción «Siempre encima» o «Mantener por encima» del propio escritorio (normalmente en el menú de la ventana, en la barra de título).</translation>
    </message>
</context>
<context>
    <name>TranslatedTexts</name>
    <message>
        <source>Not a wave file</source>
        <translation>No es un archivo WAV</translation>
    </message>
    <message>
        <source>Couldn&apos;t get format chunk</source>
        <translation>No se pudo obtener el bloque de formato</translation>
    </message>
    <message>
        <source>Error reading format</source>
        <translation>Error al leer el formato</translation>
    </message>
    <message>
        <source>Couldn&apos;t get data chunk</source>
        <translation>No se pudo obtener el bloque de datos</translation>
    </message>
    <message>
        <source>Data chunk too large</source>
        <translation>Bloque de datos demasiado grande</translation>
    </message>
    <message>
        <source>Not enough memory for the data chunk</source>
        <translation>No hay memoria suficiente para el bloque de datos</translation>
    </message>
    <message>
        <source>the file names no channels or no sample rate</source>
        <translation>el archivo no indica canales ni frecuencia de muestreo</translation>
    </message>
    <message>
        <source>not enough memory for the sound</source>
        <translation>no hay memoria suficiente para el sonido</translation>
    </message>
    <message>
        <source>the sound is too long to load</source>
        <translation>el sonido es demasiado largo para cargarlo</translation>
    </message>
    <message>
        <source>not a WAV file</source>
        <translation>no es un archivo WAV</translation>
    </message>
    <message>
        <source>no format chunk</source>
        <translation>sin bloque de formato</translation>
    </message>
    <message>
        <source>format chunk too short</source>
        <translation>bloque de formato demasiado corto</translation>
    </message>
    <message>
        <source>no data chunk</source>
        <translation>sin bloque de datos</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>no se puede leer el archivo</translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>no se puede abrir el archivo</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>no se encontró el archivo</translation>
    </message>
    <message>
        <source>folder not found</source>
        <translation>no se encontró la carpeta</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>demasiados archivos abiertos</translation>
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
        <translation>duración desconocida</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>comprimido</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Archivo de sonido</translation>
    </message>
    <message>
        <source>%1-bit</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>%1-bit float</source>
        <translation>%1 bits en coma flotante</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canales</translation>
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
        <translation>Error al abrir el archivo de entrada, rc = %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t read sound file: %1</source>
        <translation>No se pudo leer el archivo de sonido: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>off</source>
        <translation>apagado</translation>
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
        <translation>Buscar carpeta</translation>
    </message>
</context>
<context>
    <name>tonelark::FindWindow</name>
    <message>
        <source>Find Sounds</source>
        <translation>Buscar sonidos</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Fa&amp;vourites only</source>
        <translation>Solo &amp;favoritos</translation>
    </message>
    <message>
        <source>Sounds found</source>
        <translation>Sonidos encontrados</translation>
    </message>
    <message>
        <source>Library Folders...</source>
        <translation>Carpetas de la biblioteca...</translation>
    </message>
    <message>
        <source>The index was damaged: it was put aside and is being built again</source>
        <translation>El índice estaba dañado: se ha apartado y se está volviendo a crear</translation>
    </message>
    <message>
        <source>The index cannot be saved: Find works from memory for this session</source>
        <translation>No se puede guardar el índice: la búsqueda funcionará en memoria durante esta sesión</translation>
    </message>
    <message>
        <source>Favourites cannot be saved: they last for this session only</source>
        <translation>No se pueden guardar los favoritos: solo se conservarán durante esta sesión</translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation>%1 ya no existe</translation>
    </message>
    <message>
        <source>waiting for %1</source>
        <translation>esperando a %1</translation>
    </message>
    <message>
        <source>scanning: %L1 files found, reading %2</source>
        <translation>explorando: %L1 archivos encontrados, leyendo %2</translation>
    </message>
    <message>
        <source>%L1 sounds in the library</source>
        <translation>%L1 sonidos en la biblioteca</translation>
    </message>
    <message>
        <source>1 sound</source>
        <translation>1 sonido</translation>
    </message>
    <message>
        <source>%L1 sounds, the first %L2 shown</source>
        <translation>%L1 sonidos, se muestran los primeros %L2</translation>
    </message>
    <message>
        <source>%L1 sounds</source>
        <translation>%L1 sonidos</translation>
    </message>
    <message>
        <source>waiting for the index</source>
        <translation>esperando al índice</translation>
    </message>
    <message>
        <source>The index does not answer: trying again</source>
        <translation>El índice no responde: se vuelve a intentar</translation>
    </message>
</context>
<context>
    <name>tonelark::FoundSoundDelegate</name>
    <message>
        <source>missing</source>
        <translation>no encontrado</translation>
    </message>
</context>
<context>
    <name>tonelark::LevelControl</name>
    <message>
        <source>Level: %1</source>
        <translation>Volumen: %1</translation>
    </message>
</context>
<context>
    <name>tonelark::LibraryFoldersDialog</name>
    <message>
        <source>Add Folder</source>
        <translation>Añadir carpeta</translation>
    </message>
    <message>
        <source>Library Folders</source>
        <translation>Carpetas de la biblioteca</translation>
    </message>
    <message>
        <source>Library folders</source>
        <translation>Carpetas de la biblioteca</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Añadir...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
</context>
<context>
    <name>tonelark::TitleBarButton</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Versión %1.%2.%3</translation>
    </message>
    <message>
        <source>About Tonelark</source>
        <translation>Acerca de Tonelark</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Versión </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Use this program at your own risk.</source>
        <translation>Utilícelo bajo su propio riesgo.</translation>
    </message>
    <message>
        <source>© 2026 Tonelark project</source>
        <translation>© 2026 Proyecto Tonelark</translation>
    </message>
    <message>
        <source>Visit the Tonelark project at:</source>
        <translation>Visite el proyecto Tonelark en:</translation>
    </message>
    <message>
        <source>The author assumes no liability for</source>
        <translation>El autor no se hace responsable de</translation>
    </message>
    <message>
        <source>damages caused by this program.</source>
        <translation>los daños causados por este programa.</translation>
    </message>
</context>
<context>
    <name>tonelark::frmPlay</name>
    <message>
        <source>start pos</source>
        <translation>inicio</translation>
    </message>
    <message>
        <source>end pos</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Default &amp;Folder...</source>
        <translation>Carpeta &amp;predeterminada...</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>Siempre &amp;encima</translation>
    </message>
    <message>
        <source>Show &amp;Graph</source>
        <translation>&amp;Mostrar forma de onda</translation>
    </message>
    <message>
        <source>&amp;AutoPlay</source>
        <translation>Reproducción &amp;automática</translation>
    </message>
    <message>
        <source>&amp;Loop</source>
        <translation>&amp;Bucle</translation>
    </message>
    <message>
        <source>All &amp;Sound Files</source>
        <translation>&amp;Todos los archivos de sonido</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please select the default folder, which will be opened every time you start Tonelark.</source>
        <translation>Seleccione la carpeta predeterminada, que se abrirá cada vez que inicie Tonelark.</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Mi PC</translation>
    </message>
    <message>
        <source>Find &amp;Sounds...</source>
        <translation>&amp;Buscar sonidos...</translation>
    </message>
</context>
</TS>
