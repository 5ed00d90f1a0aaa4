"""Tests of the writers and of the generated pack (python3 -m unittest discover -s tests -t .)."""
