# Tests of the About box, the folder-browse dialog and window placement.
