"""Download server stand-in and the release builder that fills its folder."""
