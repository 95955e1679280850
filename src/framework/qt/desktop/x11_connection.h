#pragma once

struct xcb_connection_t;

// The program's connection to the X server, through which Qt talks to it;
// null on any other window system, and before the application is made.
xcb_connection_t* x11Connection();
