#pragma once
#include <array>

#include "framework/qt/controls/tbevel.h"
#include "framework/qt/controls/tform.h"
#include "framework/qt/controls/timage.h"
#include "ui_zorvan_01.h"

// The picture chooser: the nine standard pictures as thumbnails; a click on
// one starts a game on it.
class TForm2 : public TForm, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

public slots:
    void FormCreate(TObject* Sender);
    void Image1Click(TObject* Sender);
    void Image2Click(TObject* Sender);
    void Image3Click(TObject* Sender);
    void Image4Click(TObject* Sender);
    void Image5Click(TObject* Sender);
    void Image6Click(TObject* Sender);
    void Image7Click(TObject* Sender);
    void Image8Click(TObject* Sender);
    void Image9Click(TObject* Sender);

private:
    void choose(int n, TObject* Sender);
    void namethumbnail(size_t n);
    std::array<TImage*, 9> thumbnails_{};
};

extern TForm2* Form2;
