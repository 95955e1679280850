"""The centred windows under mutter as a Wayland compositor, as in GNOME's own
session: the program runs on mutter's XWayland, where mutter frames and places
its windows, on a virtual monitor of the size of the case's screen (--screen),
at the desktop's density that the case sets (--dpi). There, every centred
window is centred by its outer frame (case_centred), and the chooser keeps
its outer size and its place from showing to showing (case_chooser)."""

import case_centred
import case_chooser
from compositors import Mutter


def under_mutter(case):
    def run(session, bin_dir):
        compositor = Mutter(session, case_centred.screen_size(session), dpi=session.dpi)
        compositor.use()
        print(f"mutter's XWayland {compositor.x_display}")
        case(session, bin_dir)

    return run


CASES = {
    "centred_mutter_wayland": under_mutter(case_centred.run),
    "chooser_mutter_wayland": under_mutter(case_chooser.run),
}
