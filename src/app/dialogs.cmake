# The About box, the folder-browse dialog, window placement and the pictures.
