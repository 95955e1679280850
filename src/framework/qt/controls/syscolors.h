#pragma once
#include <QColor>

// The system colours the controls draw with, in the classic desktop scheme.
inline const QColor clBtnShadow{128, 128, 128};
inline const QColor clBtnHighlight{255, 255, 255};
