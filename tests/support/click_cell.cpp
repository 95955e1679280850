/*
 * Calls a cell's click handler directly through a table of member pointers, with a null sender and
 * no mouse event.
 */
#include "click_cell.h"

#include <cstddef>

#include "zorvan_00.h"

void clickCell(TForm1& form, int32_t k)
{
    using Handler = void (TForm1::*)(TObject*);
    // Order matters: cell k uses entry k - 1, so 16 picks handlers[15].
    static const Handler handlers[16] = {
        &TForm1::I1Click,  &TForm1::I2Click,  &TForm1::I3Click,  &TForm1::I4Click,
        &TForm1::I5Click,  &TForm1::I6Click,  &TForm1::I7Click,  &TForm1::I8Click,
        &TForm1::I9Click,  &TForm1::I10Click, &TForm1::I11Click, &TForm1::I12Click,
        &TForm1::I13Click, &TForm1::I14Click, &TForm1::I15Click, &TForm1::I16Click,
    };
    (form.*handlers[size_t(k - 1)])(nullptr);
}
