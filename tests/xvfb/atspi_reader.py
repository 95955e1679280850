"""Reads what a screen reader sees of a running program over AT-SPI, with
python3-gi's Atspi. Run by a python that has python3-gi (the system's own):

  atspi_reader.py tree PID     prints the program's tree as one JSON object:
                               {"role", "name", "showing", "focusable",
                                "focused", "actions" (how many),
                                "children": [...]}
  atspi_reader.py listen PID   prints "ready", then one JSON line per name
                               change: {"name", "role", "index"} (the index in
                               its parent), until its input closes
  atspi_reader.py role NAME    prints the name that this AT-SPI gives the
                               role Atspi.Role.NAME (a role keeps its number
                               from one release to the next, not its name:
                               2.56 calls a push button "button")

Each tree is read by a new process, so no cache of an earlier reading can
stand in for what the program says now."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def action_count(accessible):
    action = accessible.get_action_iface()
    return action.get_n_actions() if action is not None else 0


def node(accessible):
    states = accessible.get_state_set()
    return {
        "role": accessible.get_role_name(),
        "name": accessible.get_name(),
        "showing": states.contains(Atspi.StateType.SHOWING),
        "focusable": states.contains(Atspi.StateType.FOCUSABLE),
        "focused": states.contains(Atspi.StateType.FOCUSED),
        "actions": action_count(accessible),
        "children": [node(accessible.get_child_at_index(i)) for i in range(accessible.get_child_count())],
    }


def tree(pid):
    app = application(pid)
    print(json.dumps(node(app) if app is not None else None), flush=True)


def listen(pid):
    def changed(event):
        source = event.source
        try:
            if source.get_process_id() != pid:
                return
            print(json.dumps({"name": source.get_name(), "role": source.get_role_name(),
                              "index": source.get_index_in_parent()}), flush=True)
        except GLib.Error:
            pass  # the object went away before it could be read

    listener = Atspi.EventListener.new(changed)
    listener.register("object:property-change:accessible-name")

    def input_closed(*_):
        Atspi.event_quit()
        return False

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.HUP | GLib.IOCondition.IN | GLib.IOCondition.ERR, input_closed)
    print("ready", flush=True)
    Atspi.event_main()
    listener.deregister("object:property-change:accessible-name")


def role(name):
    print(Atspi.role_get_name(getattr(Atspi.Role, name)), flush=True)


def main():
    command, argument = sys.argv[1], sys.argv[2]
    if command == "role":
        role(argument)
        return
    Atspi.init()
    {"tree": tree, "listen": listen}[command](int(argument))


if __name__ == "__main__":
    main()
