"""What a screen reader sees of the game over AT-SPI, on a private session bus
and AT-SPI bus: the main window and the chooser as frames named by their
titles; the cells named by what the screen shows in them, after a new game
and after a move, with a name change announced for each repainted cell; the
thumbnails named by their pictures; the hidden "GAMES", the frame lines and
the background not shown at all. The buses and everything they started end
with the case."""

import os

from accessibility_bus import AccessibilityBus
from case_chooser import show_chooser
from classic_picture import squares
from main_window import MainWindow
from xsession import Findings, check, settle, wait_until

BUTTONS = ["EXIT", "LOAD", "STANDART", "CLASSIK", "ABOUT", "UPDATE"]
CHOOSER = "Standart picture"


def nodes(node):
    yield node
    for child in node["children"]:
        yield from nodes(child)


def frame(tree, name):
    frames = [child for child in tree["children"] if child["role"] == "frame" and child["name"] == name]
    return frames[0] if len(frames) == 1 else None


def cell_names(main):
    return [child["name"] for child in main["children"][:16]]


def image_changes(listener, done, what):
    """[(index, name)] of the images renamed, in the order announced, read
    until done(changes) is true; the changes read by the deadline where it
    is not."""
    changes = []

    def read():
        changes.extend((index, name) for role, index, name in listener.changes(0.1) if role == "image")
        return list(changes)

    return settle(what, read, done)


def names_on_screen(board, classic):
    """For each cell, the name of what the screen shows there: the square of
    the classic picture, or the gap."""
    names = []
    for n in range(1, 17):
        if board[n] == classic[16]:
            names.append("Gap")
        else:
            match = [s for s in range(1, 16) if board[n] == classic[s]]
            names.append(f"Square {match[0]}" if match else "?")
    return names


def run(session, bin_dir):
    found = Findings()
    classic = squares(os.path.join(bin_dir, "classik.bmp"))
    with AccessibilityBus(session) as bus:
        window = MainWindow(session, bin_dir, env=bus.env)
        pid = window.process.pid
        title = session.window_name(window.window)

        def main_frame():
            tree = bus.tree(pid)
            return frame(tree, title) if tree else None

        def cells_named(when):
            """The cells' names once they meet when."""
            def probe():
                main = main_frame()
                names = cell_names(main) if main else None
                return names if names and when(names) else None

            return wait_until("the cells' names to change", probe)

        main = wait_until("the main window to be seen over AT-SPI", main_frame)
        tree = bus.tree(pid)
        everything = list(nodes(tree))
        print("roles seen: " + ", ".join(sorted({node["role"] for node in everything})))
        found.expect(main["role"] == "frame" and main["name"] == title,
                     f"the main window is a frame named {title!r} ({main['role']} {main['name']!r})")
        found.expect(not [node for node in everything if node["name"] == "GAMES"], "no \"GAMES\" in the tree")
        nameless = [node["role"] for node in everything if not node["name"]]
        found.expect(not nameless, f"everything in the tree is named (nameless: {nameless})")
        button = bus.role_name("PUSH_BUTTON")
        found.expect([child["role"] for child in main["children"]] == ["image"] * 16 + [button] * 6,
                     "the main window lists sixteen images, then six buttons: "
                     f"{[(child['role'], child['name']) for child in main['children']]}")
        found.expect([child["name"] for child in main["children"][16:]] == BUTTONS,
                     f"the buttons in their tab order ({[child['name'] for child in main['children'][16:]]})")
        found.expect(cell_names(main) == ["Empty"] * 16, f"before the first game no cell shows anything "
                     f"({cell_names(main)})")
        found.expect(not [child for child in main["children"][:16] if child["focusable"] or child["actions"]],
                     "no cell takes the focus or offers an action")
        found.expect(all(child["actions"] for child in main["children"][16:]), "every button offers its press")

        listener = bus.listen(pid)
        board = window.start_classic_game(classic)
        on_screen = names_on_screen(board, classic)
        print(f"after CLASSIK the screen shows: {on_screen}")
        check("?" not in on_screen, "CLASSIK did not paint every cell with a square of the classic picture")
        named = cells_named(lambda names: "Empty" not in names)
        found.expect(named == on_screen, f"after CLASSIK each cell is named by what it shows: {named}")
        announced = dict(image_changes(listener, lambda changes: all(
            dict(changes).get(n - 1) == on_screen[n - 1] for n in range(1, 17)), "a name change for each cell"))
        found.expect(all(announced.get(n - 1) == on_screen[n - 1] for n in range(1, 17)),
                     f"a name change was announced for each cell ({announced})")

        moved, _ = window.board_after_move(board, 12, 16, "the click on cell 12 to repaint")
        on_screen = names_on_screen(moved, classic)
        check(on_screen[11] == "Gap", f"the click on cell 12 did not move its tile ({on_screen})")
        named = cells_named(lambda names: names[11] == "Gap")
        found.expect(named == on_screen, f"after the move each cell is named by what it shows: {named}")
        # What the move announced is all that came before what the next move
        # announces: a program's messages reach the listener in order.
        after, _ = window.board_after_move(moved, 8, 12, "the click on cell 8 to repaint")
        next_move = {(7, "Gap"), (11, names_on_screen(after, classic)[11])}
        changes = image_changes(listener, lambda changes: next_move <= set(changes), "the next move's name changes")
        first = min((changes.index(change) for change in next_move if change in changes), default=len(changes))
        found.expect(sorted(changes[:first]) == [(11, "Gap"), (15, on_screen[15])],
                     f"the move announced the two cells it repainted, and only them ({changes[:first]}, "
                     f"then {changes[first:]})")

        show_chooser(session, window)

        def chooser_frame():
            return frame(bus.tree(pid), CHOOSER)

        chooser = wait_until("the chooser to be seen over AT-SPI", chooser_frame)
        thumbnails = [(child["role"], child["name"]) for child in chooser["children"]]
        found.expect(thumbnails == [("image", f"Picture {n}, p_0{n}.bmp") for n in range(1, 10)],
                     f"the chooser lists its nine thumbnails by picture, and no frame line: {thumbnails}")

        window.click_button("EXIT")
        code = window.wait_exit()
        found.expect(code == 0, f"EXIT ended the program with exit code {code}")
        left = bus.close()
        found.expect(not left, f"every process the buses started has ended (still running: {left})")
    found.done()
