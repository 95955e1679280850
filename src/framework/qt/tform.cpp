/*
 * Only passes the parent on; construction raises neither form event.
 */
#include "tform.h"

TForm::TForm(QWidget* parent) : QWidget(parent) {}
