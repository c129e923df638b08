"""Development stand-in of the local API service that runs the coding agents."""

__version__ = "0.1.0"

try:  # a release build writes this module into the packed archive
    from ._release import VERSION as __version__  # type: ignore[no-redef]
except ImportError:
    pass
