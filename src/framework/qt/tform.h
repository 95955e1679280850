#pragma once
#include <QWidget>

#include "tobject.h"

// A form window: built from its form description, with creation and
// activation events.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

signals:
    void OnCreate(TObject* Sender);
    void OnActivate(TObject* Sender);
};
