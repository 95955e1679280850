#pragma once
#include <cstdint>

class TForm1;

// Runs the OnClick handler of cell k, 1 to 16 (I1Click ... I16Click), as a
// click on that cell does.
void clickCell(TForm1& form, int32_t k);
