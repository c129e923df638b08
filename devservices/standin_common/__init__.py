"""Helpers shared by the Python stand-ins: port defaults and the HTTP server runner."""
