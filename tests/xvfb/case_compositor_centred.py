"""Every centred window centred by its outer frame under mutter as a Wayland
compositor, as in GNOME's own session: the program runs on mutter's XWayland,
where mutter frames and places its windows, and the centred case
(case_centred) is run there, at the desktop's density that the case sets
(--dpi), on a virtual monitor of the size of the case's screen (--screen)."""

import case_centred
from compositors import Mutter


def centred_under_mutter(session, bin_dir):
    compositor = Mutter(session, case_centred.screen_size(session), dpi=session.dpi)
    compositor.use()
    print(f"mutter's XWayland {compositor.x_display}")
    case_centred.run(session, bin_dir)


CASES = {"centred_mutter_wayland": centred_under_mutter}
