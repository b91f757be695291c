<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Accessibility</name>
    <message>
        <source>off</source>
        <extracomment>The preview level turned all the way down: silence.</extracomment>
        <translation>spento</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>%1 per mille of the file</source>
        <translation>%1 per mille del file</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Preview level</source>
        <translation>Volume di preascolto</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Cartelle</translation>
    </message>
    <message>
        <source>Sound files</source>
        <translation>File audio</translation>
    </message>
    <message>
        <source>Display start</source>
        <translation>Inizio della vista</translation>
    </message>
    <message>
        <source>Display end</source>
        <translation>Fine della vista</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>An unseen button that holds the keyboard focus after a click on Play or Stop.</extracomment>
        <translation>Lettore</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Forma d&apos;onda</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondi</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>stereo</translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n canale</numerusform>
            <numerusform>%n canali</numerusform>
        </translation>
    </message>
    <message>
        <source>No file shown</source>
        <translation>Nessun file mostrato</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <extracomment>What the waveform strip shows: the file&apos;s name, &quot;mono&quot; or &quot;stereo&quot;, its length.</extracomment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>, playing at %1</source>
        <extracomment>Follows the strip&apos;s text while the file is heard: the point heard, in seconds.</extracomment>
        <translation>, in riproduzione a %1</translation>
    </message>
    <message>
        <source>Tonelark icon</source>
        <translation>Icona di Tonelark</translation>
    </message>
</context>
<context>
    <name>StayOnTopOffer</name>
    <message>
        <source>This desktop does not let a program keep its window on top: use the desktop&apos;s own &quot;Always on Top&quot; or &quot;Keep Above&quot; instead (usually in the title bar&apos;s window menu).</source>
        <translation>Questo desktop non permette a un programma di tenere la propria finestra in primo piano: usare invece la funzione «Sempre in primo piano» o «Mantieni sopra» del desktop (di solito nel menu della finestra, sulla barra del titolo).</translation>
    </message>
</context>
<context>
    <name>TranslatedTexts</name>
    <message>
        <source>Not a wave file</source>
        <translation>Non è un file WAV</translation>
    </message>
    <message>
        <source>Couldn&apos;t get format chunk</source>
        <translation>Impossibile trovare il blocco del formato</translation>
    </message>
    <message>
        <source>Error reading format</source>
        <translation>Errore nella lettura del formato</translation>
    </message>
    <message>
        <source>Couldn&apos;t get data chunk</source>
        <translation>Impossibile trovare il blocco dei dati</translation>
    </message>
    <message>
        <source>Data chunk too large</source>
        <translation>Blocco dei dati troppo grande</translation>
    </message>
    <message>
        <source>Not enough memory for the data chunk</source>
        <translation>Memoria insufficiente per il blocco dei dati</translation>
    </message>
    <message>
        <source>the file names no channels or no sample rate</source>
        <translation>il file non indica canali né frequenza di campionamento</translation>
    </message>
    <message>
        <source>not enough memory for the sound</source>
        <translation>memoria insufficiente per il suono</translation>
    </message>
    <message>
        <source>the sound is too long to load</source>
        <translation>il suono è troppo lungo da caricare</translation>
    </message>
    <message>
        <source>not a WAV file</source>
        <translation>non è un file WAV</translation>
    </message>
    <message>
        <source>no format chunk</source>
        <translation>nessun blocco del formato</translation>
    </message>
    <message>
        <source>format chunk too short</source>
        <translation>blocco del formato troppo corto</translation>
    </message>
    <message>
        <source>no data chunk</source>
        <translation>nessun blocco dei dati</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>impossibile leggere il file</translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>impossibile aprire il file</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>file non trovato</translation>
    </message>
    <message>
        <source>folder not found</source>
        <translation>cartella non trovata</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permesso negato</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>memoria insufficiente</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>troppi file aperti</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>stereo</translation>
    </message>
    <message>
        <source>length unknown</source>
        <translation>durata sconosciuta</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>compresso</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>File audio</translation>
    </message>
    <message>
        <source>%1-bit</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>%1-bit float</source>
        <translation>%1 bit in virgola mobile</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canali</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 byte</translation>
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
        <translation>Errore nell&apos;apertura del file di ingresso, rc = %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t read sound file: %1</source>
        <translation>Impossibile leggere il file audio: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>off</source>
        <translation>spento</translation>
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
        <translation>Sfoglia cartelle</translation>
    </message>
</context>
<context>
    <name>tonelark::FindWindow</name>
    <message>
        <source>Find Sounds</source>
        <translation>Cerca suoni</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Fa&amp;vourites only</source>
        <translation>Solo &amp;preferiti</translation>
    </message>
    <message>
        <source>Sounds found</source>
        <translation>Suoni trovati</translation>
    </message>
    <message>
        <source>Library Folders...</source>
        <translation>Cartelle della libreria...</translation>
    </message>
    <message>
        <source>The index was damaged: it was put aside and is being built again</source>
        <translation>L&apos;indice era danneggiato: è stato messo da parte e viene ricostruito</translation>
    </message>
    <message>
        <source>The index cannot be saved: Find works from memory for this session</source>
        <translation>Impossibile salvare l&apos;indice: per questa sessione la ricerca lavora in memoria</translation>
    </message>
    <message>
        <source>Favourites cannot be saved: they last for this session only</source>
        <translation>Impossibile salvare i preferiti: resteranno validi solo per questa sessione</translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation>%1 non esiste più</translation>
    </message>
    <message>
        <source>waiting for %1</source>
        <translation>in attesa di %1</translation>
    </message>
    <message>
        <source>scanning: %L1 files found, reading %2</source>
        <translation>scansione: %L1 file trovati, lettura di %2</translation>
    </message>
    <message>
        <source>%L1 sounds in the library</source>
        <translation>%L1 suoni nella libreria</translation>
    </message>
    <message>
        <source>1 sound</source>
        <translation>1 suono</translation>
    </message>
    <message>
        <source>%L1 sounds, the first %L2 shown</source>
        <translation>%L1 suoni, mostrati i primi %L2</translation>
    </message>
    <message>
        <source>%L1 sounds</source>
        <translation>%L1 suoni</translation>
    </message>
    <message>
        <source>waiting for the index</source>
        <translation>in attesa dell&apos;indice</translation>
    </message>
    <message>
        <source>The index does not answer: trying again</source>
        <translation>L&apos;indice non risponde: nuovo tentativo in corso</translation>
    </message>
</context>
<context>
    <name>tonelark::FoundSoundDelegate</name>
    <message>
        <source>missing</source>
        <translation>mancante</translation>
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
        <translation>Aggiungi cartella</translation>
    </message>
    <message>
        <source>Library Folders</source>
        <translation>Cartelle della libreria</translation>
    </message>
    <message>
        <source>Library folders</source>
        <translation>Cartelle della libreria</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Aggiungi...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Rimuovi</translation>
    </message>
</context>
<context>
    <name>tonelark::TitleBarButton</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizza</translation>
    </message>
</context>
<context>
    <name>tonelark::frmAbout</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Versione %1.%2.%3</translation>
    </message>
    <message>
        <source>About Tonelark</source>
        <translation>Informazioni su Tonelark</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Versione </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Use this program at your own risk.</source>
        <translation>Uso a proprio rischio e pericolo.</translation>
    </message>
    <message>
        <source>© 2026 Tonelark project</source>
        <translation>© 2026 Progetto Tonelark</translation>
    </message>
    <message>
        <source>Visit the Tonelark project at:</source>
        <translation>Visita il progetto Tonelark su:</translation>
    </message>
    <message>
        <source>The author assumes no liability for</source>
        <translation>L&apos;autore declina ogni responsabilità</translation>
    </message>
    <message>
        <source>damages caused by this program.</source>
        <translation>per i danni causati dal programma.</translation>
    </message>
</context>
<context>
    <name>tonelark::frmPlay</name>
    <message>
        <source>start pos</source>
        <translation>inizio</translation>
    </message>
    <message>
        <source>end pos</source>
        <translation>fine</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opzioni</translation>
    </message>
    <message>
        <source>Default &amp;Folder...</source>
        <translation>Cartella pre&amp;definita...</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>Sempre in &amp;primo piano</translation>
    </message>
    <message>
        <source>Show &amp;Graph</source>
        <translation>Mostra &amp;forma d&apos;onda</translation>
    </message>
    <message>
        <source>&amp;AutoPlay</source>
        <translation>Riproduzione &amp;automatica</translation>
    </message>
    <message>
        <source>&amp;Loop</source>
        <translation>&amp;Ciclo</translation>
    </message>
    <message>
        <source>All &amp;Sound Files</source>
        <translation>&amp;Tutti i file audio</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Informazioni</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Please select the default folder, which will be opened every time you start Tonelark.</source>
        <translation>Selezionare la cartella predefinita, che verrà aperta a ogni avvio di Tonelark.</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Risorse del computer</translation>
    </message>
    <message>
        <source>Find &amp;Sounds...</source>
        <translation>Cerca &amp;suoni...</translation>
    </message>
</context>
</TS>
