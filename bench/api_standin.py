"""The API service stand-in for the window benchmarks: started on the port the program is built to use, with a
fresh home and its agents and dispatch engine off."""

import os
import subprocess
import sys
import tempfile

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def start_api_standin(port, identity):
    """Starts the stand-in and waits for its first line; answers the process and its address."""
    home = tempfile.mkdtemp(prefix="vyre-bench-api-")
    api = subprocess.Popen([sys.executable, "-m", "vyre_api", "--port", str(port)], stdout=subprocess.PIPE,
                           env={**os.environ, "PYTHONPATH": os.path.join(SOURCE, "api", "src"), "VYRE_HOME": home,
                                "VYRE_API_HOST": "127.0.0.1", "VYRE_API_IDENTITY": identity,
                                "VYRE_STANDIN_ORCHESTRATOR": "off", "VYRE_STANDIN_START_AGENTS": "off"})
    api.stdout.readline()
    return api, f"http://127.0.0.1:{port}"
