<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Accessibility</name>
    <message>
        <source>off</source>
        <extracomment>The preview level turned all the way down: silence.</extracomment>
        <translation>aus</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>%1 per mille of the file</source>
        <translation>%1 Promille der Datei</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Preview level</source>
        <translation>Vorhörlautstärke</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Sound files</source>
        <translation>Audiodateien</translation>
    </message>
    <message>
        <source>Display start</source>
        <translation>Anzeigebeginn</translation>
    </message>
    <message>
        <source>Display end</source>
        <translation>Anzeigeende</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>An unseen button that holds the keyboard focus after a click on Play or Stop.</extracomment>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>Stereo</translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n Kanal</numerusform>
            <numerusform>%n Kanäle</numerusform>
        </translation>
    </message>
    <message>
        <source>No file shown</source>
        <translation>Keine Datei angezeigt</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <extracomment>What the waveform strip shows: the file&apos;s name, &quot;mono&quot; or &quot;stereo&quot;, its length.</extracomment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>, playing at %1</source>
        <extracomment>Follows the strip&apos;s text while the file is heard: the point heard, in seconds.</extracomment>
        <translation>, Wiedergabe bei %1</translation>
    </message>
    <message>
        <source>Tonelark icon</source>
        <translation>Tonelark-Symbol</translation>
    </message>
</context>
<context>
    <name>StayOnTopOffer</name>
    <message>
        <source>This desktop does not let a program keep its window on top: use the desktop&apos;s own &quot;Always on Top&quot; or &quot;Keep Above&quot; instead (usually in the title bar&apos;s window menu).</source>
        <translation>Diese Arbeitsumgebung erlaubt keinem Programm, sein Fenster im Vordergrund zu halten: Verwenden Sie stattdessen „Immer im Vordergrund“ oder „Im Vordergrund halten“ der Arbeitsumgebung (meist im Fenstermenü der Titelleiste).</translation>
    </message>
</context>
<context>
    <name>TranslatedTexts</name>
    <message>
        <source>Not a wave file</source>
        <translation>Keine WAV-Datei</translation>
    </message>
    <message>
        <source>Couldn&apos;t get format chunk</source>
        <translation>Format-Chunk nicht gefunden</translation>
    </message>
    <message>
        <source>Error reading format</source>
        <translation>Fehler beim Lesen des Formats</translation>
    </message>
    <message>
        <source>Couldn&apos;t get data chunk</source>
        <translation>Daten-Chunk nicht gefunden</translation>
    </message>
    <message>
        <source>Data chunk too large</source>
        <translation>Daten-Chunk zu groß</translation>
    </message>
    <message>
        <source>Not enough memory for the data chunk</source>
        <translation>Nicht genug Speicher für den Daten-Chunk</translation>
    </message>
    <message>
        <source>the file names no channels or no sample rate</source>
        <translation>die Datei gibt keine Kanäle oder keine Abtastrate an</translation>
    </message>
    <message>
        <source>not enough memory for the sound</source>
        <translation>nicht genug Speicher für den Klang</translation>
    </message>
    <message>
        <source>the sound is too long to load</source>
        <translation>der Klang ist zu lang, um geladen zu werden</translation>
    </message>
    <message>
        <source>not a WAV file</source>
        <translation>keine WAV-Datei</translation>
    </message>
    <message>
        <source>no format chunk</source>
        <translation>kein Format-Chunk</translation>
    </message>
    <message>
        <source>format chunk too short</source>
        <translation>Format-Chunk zu kurz</translation>
    </message>
    <message>
        <source>no data chunk</source>
        <translation>kein Daten-Chunk</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>folder not found</source>
        <translation>Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>zu viele offene Dateien</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>length unknown</source>
        <translation>Länge unbekannt</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>komprimiert</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Audiodatei</translation>
    </message>
    <message>
        <source>%1-bit</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <source>%1-bit float</source>
        <translation>%1 Bit Gleitkomma</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 Kanäle</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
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
        <translation>Format %1</translation>
    </message>
    <message>
        <source>Error opening input file, rc = %1</source>
        <translation>Fehler beim Öffnen der Eingabedatei, rc = %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t read sound file: %1</source>
        <translation>Audiodatei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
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
        <translation>Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>tonelark::FindWindow</name>
    <message>
        <source>Find Sounds</source>
        <translation>Klänge suchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fa&amp;vourites only</source>
        <translation>Nur &amp;Favoriten</translation>
    </message>
    <message>
        <source>Sounds found</source>
        <translation>Gefundene Klänge</translation>
    </message>
    <message>
        <source>Library Folders...</source>
        <translation>Bibliotheksordner...</translation>
    </message>
    <message>
        <source>The index was damaged: it was put aside and is being built again</source>
        <translation>Der Index war beschädigt: Er wurde beiseitegelegt und wird neu aufgebaut</translation>
    </message>
    <message>
        <source>The index cannot be saved: Find works from memory for this session</source>
        <translation>Der Index kann nicht gespeichert werden: Die Suche arbeitet in dieser Sitzung nur im Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Favourites cannot be saved: they last for this session only</source>
        <translation>Favoriten können nicht gespeichert werden: Sie gelten nur für diese Sitzung</translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation>%1 ist nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>waiting for %1</source>
        <translation>Warten auf %1</translation>
    </message>
    <message>
        <source>scanning: %L1 files found, reading %2</source>
        <translation>Durchsuchen: %L1 Dateien gefunden, %2 wird gelesen</translation>
    </message>
    <message>
        <source>%L1 sounds in the library</source>
        <translation>%L1 Klänge in der Bibliothek</translation>
    </message>
    <message>
        <source>1 sound</source>
        <translation>1 Klang</translation>
    </message>
    <message>
        <source>%L1 sounds, the first %L2 shown</source>
        <translation>%L1 Klänge, die ersten %L2 angezeigt</translation>
    </message>
    <message>
        <source>%L1 sounds</source>
        <translation>%L1 Klänge</translation>
    </message>
    <message>
        <source>waiting for the index</source>
        <translation>Warten auf den Index</translation>
    </message>
    <message>
        <source>The index does not answer: trying again</source>
        <translation>Der Index antwortet nicht: Es wird erneut versucht</translation>
    </message>
</context>
<context>
    <name>tonelark::FoundSoundDelegate</name>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
</context>
<context>
    <name>tonelark::LevelControl</name>
    <message>
        <source>Level: %1</source>
        <translation>Lautstärke: %1</translation>
    </message>
</context>
<context>
    <name>tonelark::LibraryFoldersDialog</name>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Library Folders</source>
        <translation>Bibliotheksordner</translation>
    </message>
    <message>
        <source>Library folders</source>
        <translation>Bibliotheksordner</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
</context>
<context>
    <name>tonelark::TitleBarButton</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
</context>
<context>
    <name>tonelark::frmAbout</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>About Tonelark</source>
        <translation>Über Tonelark</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Use this program at your own risk.</source>
        <translation>Benutzung auf eigene Gefahr.</translation>
    </message>
    <message>
        <source>© 2026 Tonelark project</source>
        <translation>© 2026 Projekt Tonelark</translation>
    </message>
    <message>
        <source>Visit the Tonelark project at:</source>
        <translation>Das Projekt Tonelark im Netz:</translation>
    </message>
    <message>
        <source>The author assumes no liability for</source>
        <translation>Der Autor haftet nicht für Schäden,</translation>
    </message>
    <message>
        <source>damages caused by this program.</source>
        <translation>die dieses Programm verursacht.</translation>
    </message>
</context>
<context>
    <name>tonelark::frmPlay</name>
    <message>
        <source>start pos</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>end pos</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Default &amp;Folder...</source>
        <translation>Standard&amp;ordner...</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <source>Show &amp;Graph</source>
        <translation>&amp;Wellenform anzeigen</translation>
    </message>
    <message>
        <source>&amp;AutoPlay</source>
        <translation>Automatisch a&amp;bspielen</translation>
    </message>
    <message>
        <source>&amp;Loop</source>
        <translation>&amp;Schleife</translation>
    </message>
    <message>
        <source>All &amp;Sound Files</source>
        <translation>&amp;Alle Audiodateien</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please select the default folder, which will be opened every time you start Tonelark.</source>
        <translation>Bitte wählen Sie den Standardordner, der bei jedem Start von Tonelark geöffnet wird.</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>Find &amp;Sounds...</source>
        <translation>Klänge &amp;suchen...</translation>
    </message>
</context>
</TS>
