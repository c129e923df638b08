"""A real sshd on a loopback port whose logins land in a home of their own, and an `ssh` wrapper that reaches it
by the alias "vyre-loopback": the remote machine of the desktop tests is this one."""

import getpass
import os
import shutil
import socket
import subprocess
import tempfile

from webdriver import free_port, wait_until

HOST_ALIAS = "vyre-loopback"


def _key(path, comment):
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", comment, "-f", path], check=True)
    with open(path + ".pub") as public:
        return public.read().strip()


def _write(path, text, mode=0o600):
    with open(path, "w") as file:
        file.write(text)
    os.chmod(path, mode)


class LoopbackSshd:
    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="vyre-e2e-sshd-")
        self.remote_home = os.path.join(self.root, "remote-home")
        self.remote_bin = os.path.join(self.remote_home, "bin")
        self.client_bin = os.path.join(self.root, "client-bin")
        self.process = None

    def start(self):
        for folder in (self.remote_bin, self.client_bin):
            os.makedirs(folder)
        if os.geteuid() == 0:
            os.makedirs("/run/sshd", exist_ok=True)
        host_key = _key(os.path.join(self.root, "host_ed25519"), "vyre-loopback-host")
        client_key_path = os.path.join(self.root, "client_ed25519")
        client_key = _key(client_key_path, "vyre-loopback-client")
        port = free_port()
        user = getpass.getuser()
        _write(os.path.join(self.root, "sshd_config"), "\n".join([
            f"Port {port}", "ListenAddress 127.0.0.1", f"HostKey {self.root}/host_ed25519", "PidFile none",
            f"AuthorizedKeysFile {self.root}/authorized_keys", "PubkeyAuthentication yes",
            "PasswordAuthentication no", "KbdInteractiveAuthentication no", "UsePAM no", "StrictModes no",
            "PermitRootLogin prohibit-password", f"AllowUsers {user}", "PermitUserRC no", "PrintMotd no",
            "PrintLastLog no", f"SetEnv HOME={self.remote_home} PATH={self.remote_bin}:/usr/local/bin:/usr/bin:/bin",
            "LogLevel VERBOSE", ""]))
        _write(os.path.join(self.root, "authorized_keys"), client_key + "\n")
        _write(os.path.join(self.root, "known_hosts"), f"[127.0.0.1]:{port} {host_key}\n")
        config = os.path.join(self.root, "ssh_config")
        _write(config, "\n".join([
            f"Host {HOST_ALIAS}", "  HostName 127.0.0.1", f"  Port {port}", "Host *", f"  User {user}",
            f"  IdentityFile {client_key_path}", "  IdentitiesOnly yes",
            f"  UserKnownHostsFile {self.root}/known_hosts", "  GlobalKnownHostsFile /dev/null",
            "  StrictHostKeyChecking yes", "  LogLevel ERROR", ""]))
        _write(os.path.join(self.client_bin, "ssh"), f"#!/bin/sh\nexec /usr/bin/ssh -F '{config}' \"$@\"\n", 0o700)
        log = os.path.join(self.root, "sshd.log")
        self.process = subprocess.Popen(["/usr/sbin/sshd", "-D", "-f", os.path.join(self.root, "sshd_config"), "-E", log])

        def accepts():
            with socket.socket() as probe:
                return probe.connect_ex(("127.0.0.1", port)) == 0
        wait_until(accepts, timeout=15, what="the loopback sshd")

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait(timeout=10)
        shutil.rmtree(self.root, ignore_errors=True)
