"""Writers that turn plain table entries into the files of a sample asset pack."""
