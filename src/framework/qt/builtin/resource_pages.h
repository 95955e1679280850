#pragma once

// The pictures built into the program are decoded once, while its forms are
// built; their bytes then lie in the program file's mapping, resident for
// nothing. This gives those pages back: the file stays in the page cache as a
// file read once does, and a later read of a resource maps them in again.
void releaseResourcePages();
