"""A desktop notification service for tests: owns org.freedesktop.Notifications on the session bus, prints each
notification it receives as one JSON line, and on a line "click <id>" from its input reports that the user
clicked that notification. Runs under Debian's python3 with python3-gi (GLib's own D-Bus code)."""

import json
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
</node>
"""
PATH = "/org/freedesktop/Notifications"
NAME = "org.freedesktop.Notifications"


class Listener:
    def __init__(self, loop):
        self.loop = loop
        self.connection = None
        self.last_id = 0

    def on_call(self, connection, sender, path, interface, method, parameters, invocation):
        if method == "Notify":
            app_name, replaces_id, _icon, summary, body, actions, _hints, _timeout = parameters.unpack()
            self.last_id = replaces_id or self.last_id + 1
            print(json.dumps({"id": self.last_id, "app_name": app_name, "summary": summary, "body": body,
                              "actions": actions}), flush=True)
            invocation.return_value(GLib.Variant("(u)", (self.last_id,)))
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["body", "actions"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("test-listener", "vyre", "1", "1.2")))
        else:
            invocation.return_value(None)

    def on_bus(self, connection, _name):
        self.connection = connection
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
        connection.register_object(PATH, info, self.on_call, None, None)

    def on_name(self, _connection, _name):
        print(json.dumps({"ready": True}), flush=True)

    def on_lost(self, _connection, _name):
        print(json.dumps({"error": f"could not own {NAME}"}), flush=True)
        self.loop.quit()

    def on_input(self, channel, _condition):
        line = channel.readline()
        if not line:
            self.loop.quit()
            return False
        words = line.split()
        if len(words) == 2 and words[0] == "click" and self.connection:
            self.connection.emit_signal(None, PATH, NAME, "ActionInvoked", GLib.Variant("(us)", (int(words[1]), "default")))
            self.connection.flush_sync(None)
        return True


def main():
    loop = GLib.MainLoop()
    listener = Listener(loop)
    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, listener.on_bus, listener.on_name,
                     listener.on_lost)
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                      listener.on_input)
    loop.run()


if __name__ == "__main__":
    main()
