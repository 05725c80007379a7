#!/usr/bin/python3
"""Gives headless mutter a keyboard: a RemoteDesktop session whose first key creates a virtual
keyboard. Without a keyboard no client ever gets the keyboard focus, and on GNOME a client may set
the clipboard only while it has the focus (wl-copy fails with "This seat has no keyboard").
Prints one line once the keyboard is there and keeps the session open until ended.
"""
from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SHIFT_L = 0xFFE1

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
path = None
for _ in range(100):  # the service comes a moment after mutter itself
    try:
        desktop = Gio.DBusProxy.new_sync(bus, 0, None, SERVICE, "/org/gnome/Mutter/RemoteDesktop",
                                         SERVICE, None)
        path = desktop.call_sync("CreateSession", None, 0, -1, None).unpack()[0]
        break
    except GLib.Error:
        GLib.usleep(100000)
if path is None:
    raise SystemExit("mutter offers no RemoteDesktop service")
session = Gio.DBusProxy.new_sync(bus, 0, None, SERVICE, path, SERVICE + ".Session", None)
session.call_sync("Start", None, 0, -1, None)
for pressed in (True, False):
    session.call_sync("NotifyKeyboardKeysym", GLib.Variant("(ub)", (SHIFT_L, pressed)), 0, -1, None)
print("keyboard", path, flush=True)
GLib.MainLoop().run()
