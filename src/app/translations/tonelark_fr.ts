<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Accessibility</name>
    <message>
        <source>off</source>
        <extracomment>The preview level turned all the way down: silence.</extracomment>
        <translation>coupé</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>%1 per mille of the file</source>
        <translation>%1 pour mille du fichier</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Preview level</source>
        <translation>Volume de pré-écoute</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Sound files</source>
        <translation>Fichiers audio</translation>
    </message>
    <message>
        <source>Display start</source>
        <translation>Début de l&apos;affichage</translation>
    </message>
    <message>
        <source>Display end</source>
        <translation>Fin de l&apos;affichage</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>An unseen button that holds the keyboard focus after a click on Play or Stop.</extracomment>
        <translation>Lecteur audio</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Forme d&apos;onde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>stéréo</translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n canal</numerusform>
            <numerusform>%n canaux</numerusform>
        </translation>
    </message>
    <message>
        <source>No file shown</source>
        <translation>Aucun fichier affiché</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <extracomment>What the waveform strip shows: the file&apos;s name, &quot;mono&quot; or &quot;stereo&quot;, its length.</extracomment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>, playing at %1</source>
        <extracomment>Follows the strip&apos;s text while the file is heard: the point heard, in seconds.</extracomment>
        <translation>, lecture à %1</translation>
    </message>
    <message>
        <source>Tonelark icon</source>
        <translation>Icône de Tonelark</translation>
    </message>
</context>
<context>
    <name>StayOnTopOffer</name>
    <message>
        <source>This desktop does not let a program keep its window on top: use the desktop&apos;s own &quot;Always on Top&quot; or &quot;Keep Above&quot; instead (usually in the title bar&apos;s window menu).</source>
        <translation>Ce bureau ne permet pas à un programme de garder sa fenêtre au premier plan&#xa0;: utilisez plutôt la fonction «&#xa0;Toujours au premier plan&#xa0;» ou «&#xa0;Garder au-dessus&#xa0;» du bureau (généralement dans le menu de la fenêtre, sur la barre de titre).</translation>
    </message>
</context>
<context>
    <name>TranslatedTexts</name>
    <message>
        <source>Not a wave file</source>
        <translation>Ce n&apos;est pas un fichier WAV</translation>
    </message>
    <message>
        <source>Couldn&apos;t get format chunk</source>
        <translation>Impossible de trouver le bloc de format</translation>
    </message>
    <message>
        <source>Error reading format</source>
        <translation>Erreur de lecture du format</translation>
    </message>
    <message>
        <source>Couldn&apos;t get data chunk</source>
        <translation>Impossible de trouver le bloc de données</translation>
    </message>
    <message>
        <source>Data chunk too large</source>
        <translation>Bloc de données trop grand</translation>
    </message>
    <message>
        <source>Not enough memory for the data chunk</source>
        <translation>Mémoire insuffisante pour le bloc de données</translation>
    </message>
    <message>
        <source>the file names no channels or no sample rate</source>
        <translation>le fichier n&apos;indique ni canaux ni fréquence d&apos;échantillonnage</translation>
    </message>
    <message>
        <source>not enough memory for the sound</source>
        <translation>mémoire insuffisante pour le son</translation>
    </message>
    <message>
        <source>the sound is too long to load</source>
        <translation>le son est trop long pour être chargé</translation>
    </message>
    <message>
        <source>not a WAV file</source>
        <translation>pas un fichier WAV</translation>
    </message>
    <message>
        <source>no format chunk</source>
        <translation>pas de bloc de format</translation>
    </message>
    <message>
        <source>format chunk too short</source>
        <translation>bloc de format trop court</translation>
    </message>
    <message>
        <source>no data chunk</source>
        <translation>pas de bloc de données</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>impossible de lire le fichier</translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>folder not found</source>
        <translation>dossier introuvable</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>stéréo</translation>
    </message>
    <message>
        <source>length unknown</source>
        <translation>durée inconnue</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>compressé</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Fichier audio</translation>
    </message>
    <message>
        <source>%1-bit</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>%1-bit float</source>
        <translation>%1 bits à virgule flottante</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canaux</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 octet</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1&#xa0;Kio</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1&#xa0;Mio</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1&#xa0;Gio</translation>
    </message>
    <message>
        <source>format %1</source>
        <translation>format %1</translation>
    </message>
    <message>
        <source>Error opening input file, rc = %1</source>
        <translation>Erreur à l&apos;ouverture du fichier d&apos;entrée, rc = %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t read sound file: %1</source>
        <translation>Impossible de lire le fichier audio&#xa0;: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>off</source>
        <translation>coupé</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1&#xa0;dB</translation>
    </message>
</context>
<context>
    <name>tonelark::BrowseDialog</name>
    <message>
        <source>Browse for Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
</context>
<context>
    <name>tonelark::FindWindow</name>
    <message>
        <source>Find Sounds</source>
        <translation>Rechercher des sons</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Fa&amp;vourites only</source>
        <translation>&amp;Favoris uniquement</translation>
    </message>
    <message>
        <source>Sounds found</source>
        <translation>Sons trouvés</translation>
    </message>
    <message>
        <source>Library Folders...</source>
        <translation>Dossiers de la bibliothèque...</translation>
    </message>
    <message>
        <source>The index was damaged: it was put aside and is being built again</source>
        <translation>L&apos;index était endommagé&#xa0;: il a été mis de côté et est en cours de reconstruction</translation>
    </message>
    <message>
        <source>The index cannot be saved: Find works from memory for this session</source>
        <translation>L&apos;index ne peut pas être enregistré&#xa0;: la recherche fonctionne en mémoire pour cette session</translation>
    </message>
    <message>
        <source>Favourites cannot be saved: they last for this session only</source>
        <translation>Les favoris ne peuvent pas être enregistrés&#xa0;: ils ne seront conservés que pendant cette session</translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation>%1 n&apos;existe plus</translation>
    </message>
    <message>
        <source>waiting for %1</source>
        <translation>en attente de %1</translation>
    </message>
    <message>
        <source>scanning: %L1 files found, reading %2</source>
        <translation>analyse&#xa0;: %L1 fichiers trouvés, lecture de %2</translation>
    </message>
    <message>
        <source>%L1 sounds in the library</source>
        <translation>%L1 sons dans la bibliothèque</translation>
    </message>
    <message>
        <source>1 sound</source>
        <translation>1 son</translation>
    </message>
    <message>
        <source>%L1 sounds, the first %L2 shown</source>
        <translation>%L1 sons, les %L2 premiers affichés</translation>
    </message>
    <message>
        <source>%L1 sounds</source>
        <translation>%L1 sons</translation>
    </message>
    <message>
        <source>waiting for the index</source>
        <translation>en attente de l&apos;index</translation>
    </message>
    <message>
        <source>The index does not answer: trying again</source>
        <translation>L&apos;index ne répond pas&#xa0;: nouvelle tentative</translation>
    </message>
</context>
<context>
    <name>tonelark::FoundSoundDelegate</name>
    <message>
        <source>missing</source>
        <translation>introuvable</translation>
    </message>
</context>
<context>
    <name>tonelark::LevelControl</name>
    <message>
        <source>Level: %1</source>
        <translation>Volume&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>tonelark::LibraryFoldersDialog</name>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Library Folders</source>
        <translation>Dossiers de la bibliothèque</translation>
    </message>
    <message>
        <source>Library folders</source>
        <translation>Dossiers de la bibliothèque</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Ajouter...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
</context>
<context>
    <name>tonelark::TitleBarButton</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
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
        <translation>À propos de Tonelark</translation>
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
        <translation>Utilisation à vos risques et périls.</translation>
    </message>
    <message>
        <source>© 2026 Tonelark project</source>
        <translation>© 2026 Projet Tonelark</translation>
    </message>
    <message>
        <source>Visit the Tonelark project at:</source>
        <translation>Le projet Tonelark sur le Web&#xa0;:</translation>
    </message>
    <message>
        <source>The author assumes no liability for</source>
        <translation>L&apos;auteur décline toute responsabilité</translation>
    </message>
    <message>
        <source>damages caused by this program.</source>
        <translation>pour les dommages dus au programme.</translation>
    </message>
</context>
<context>
    <name>tonelark::frmPlay</name>
    <message>
        <source>start pos</source>
        <translation>début</translation>
    </message>
    <message>
        <source>end pos</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Default &amp;Folder...</source>
        <translation>&amp;Dossier par défaut...</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>&amp;Toujours au premier plan</translation>
    </message>
    <message>
        <source>Show &amp;Graph</source>
        <translation>Afficher la &amp;forme d&apos;onde</translation>
    </message>
    <message>
        <source>&amp;AutoPlay</source>
        <translation>&amp;Lecture automatique</translation>
    </message>
    <message>
        <source>&amp;Loop</source>
        <translation>&amp;Boucle</translation>
    </message>
    <message>
        <source>All &amp;Sound Files</source>
        <translation>Tous les fichiers &amp;audio</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Please select the default folder, which will be opened every time you start Tonelark.</source>
        <translation>Veuillez choisir le dossier par défaut, qui sera ouvert à chaque démarrage de Tonelark.</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Poste de travail</translation>
    </message>
    <message>
        <source>Find &amp;Sounds...</source>
        <translation>Rechercher des &amp;sons...</translation>
    </message>
</context>
</TS>
