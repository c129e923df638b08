"""Prints the accessible tree of the running program as a screen reader reads it, one JSON object per node
({"depth", "role", "name"}), from outside the program: through the accessibility bus of the session bus in the
environment.

The window's own widgets are read with pyatspi from the desktop's list of applications. The web page inside is
the web process's own tree: WebKitGTK hangs it below its view through GtkAtSpiSocket, which GTK has only since
4.14, so on an older GTK the view shows no children and the page's tree is found on the bus by its root's path
and read with the same AT-SPI calls a screen reader makes."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gio", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi, Gio, GLib  # noqa: E402

PROGRAM = "vyre"
WEBKIT_ROOTS = "/org/a11y/webkit/accessible"
ACCESSIBLE = "org.a11y.atspi.Accessible"


def emit(depth, role, name):
    print(json.dumps({"depth": depth, "role": role, "name": name}))


def read_widgets(node, depth=0):
    emit(depth, node.getRoleName(), node.name)
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            read_widgets(child, depth + 1)


class Bus:
    """The accessibility bus, spoken to directly."""

    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def call(self, owner, path, interface, method, arguments=None):
        return self.connection.call_sync(owner, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE,
                                         5000, None).unpack()

    def web_roots(self):
        names = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames")[0]
        for owner in (name for name in names if name.startswith(":")):
            try:
                xml = self.call(owner, WEBKIT_ROOTS, "org.freedesktop.DBus.Introspectable", "Introspect")[0]
            except GLib.Error:
                continue
            for node in Gio.DBusNodeInfo.new_for_xml(xml).nodes:
                yield owner, f"{WEBKIT_ROOTS}/{node.path}"

    def read_page(self, owner, path, depth):
        # WebKit leaves the role's name empty and answers its number; the name is the library's for that number.
        role = Atspi.role_get_name(Atspi.Role(self.call(owner, path, ACCESSIBLE, "GetRole")[0]))
        name = self.call(owner, path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (ACCESSIBLE, "Name")))[0]
        emit(depth, role, name)
        for child_owner, child_path in self.call(owner, path, ACCESSIBLE, "GetChildren")[0]:
            self.read_page(child_owner, child_path, depth + 1)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    programs = [desktop.getChildAtIndex(index) for index in range(desktop.childCount)]
    program = next((app for app in programs if app is not None and app.name == PROGRAM), None)
    if program is None:
        print(f"no application named {PROGRAM} on the accessibility bus", file=sys.stderr)
        return 1
    read_widgets(program)
    bus = Bus()
    for owner, path in bus.web_roots():
        bus.read_page(owner, path, 1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
