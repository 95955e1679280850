#pragma once
#include <QObject>

// Every event handler takes the object that raised the event.
using TObject = QObject;
