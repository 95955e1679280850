#include "framework/qt/dialogs/file_list_layout.h"

#include "framework/qt/dialogs/dialog_parts.h"

#include <QAbstractFileIconProvider>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>

namespace {

// The room the list asks for its names, in characters of average width: more
// than most names need, so that only long ones are elided where the screen
// has the room.
constexpr int kNameRoom = 40;
// The least that the name column keeps, in characters, where the screen is
// too narrow for more.
constexpr int kLeastNameRoom = 8;
// The side panel takes at most this share of the screen's width.
constexpr int kWidestSidePanelShare = 4;

// The widest of the texts, as the list shows them.
int widest(const QFontMetrics& metrics, const QStringList& texts)
{
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    return width;
}

// Sizes at the widest of each unit.
QStringList sizeTexts()
{
    QStringList texts;
    for (qint64 unit = 1; unit <= (qint64(1) << 50); unit *= 1024)
        texts << QLocale::system().formattedDataSize(unit * 1024 - 1)
              << QLocale::system().formattedDataSize(unit * 1000);
    return texts;
}

// A file's type is its MIME type's comment, as Qt's file icon provider gives
// it, and a file that the filter lets through has the type of its name.
QStringList typeTexts(const QFileDialog& dialog, const QStringList& patterns)
{
    QStringList texts;
    if (const QAbstractFileIconProvider* types = dialog.iconProvider())
        texts << types->type(QFileInfo(dialog.directory().absolutePath()));
    const QMimeDatabase mimeTypes;
    for (QString pattern : patterns) {
        pattern.replace(QLatin1Char('*'), QLatin1Char('x')).replace(QLatin1Char('?'), QLatin1Char('x'));
        const QMimeType type = mimeTypes.mimeTypeForFile(pattern, QMimeDatabase::MatchExtension);
        texts << (type.comment().isEmpty() ? type.name() : type.comment());
    }
    return texts;
}

// Dates of every month at every hour, for the hours of one digit and of two
// in either clock.
QStringList dateTexts()
{
    QStringList texts;
    for (int month = 1; month <= 12; ++month)
        for (int hour = 0; hour < 24; ++hour)
            texts << QLocale::system().toString(QDateTime(QDate(2028, month, 28), QTime(hour, 58, 58)),
                                                QLocale::ShortFormat);
    return texts;
}

// The whole name of the entry under the pointer as the name column's tooltip.
class WholeNameTips : public QObject {
public:
    explicit WholeNameTips(QTreeView* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex item = list_->indexAt(help->pos());
        if (!item.isValid() || item.column() != 0)
            return QObject::eventFilter(watched, event);
        QToolTip::showText(help->globalPos(), item.data().toString(), list_->viewport(), list_->visualRect(item));
        return true;
    }

private:
    QTreeView* list_;
};

void fitColumns(QFileDialog& dialog, QTreeView* list, const QStringList& patterns)
{
    if (!list)
        return;
    QHeaderView* header = list->header();
    const QFontMetrics metrics(list->font());
    const int margins = 4 * list->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const QStringList texts[] = {{}, sizeTexts(), typeTexts(dialog, patterns), dateTexts()};
    int whole = 0;
    for (int column = 1; column < 4; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                                widest(metrics, texts[column]) + margins}));
        whole += header->sectionSize(column);
    }
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    list->setTextElideMode(Qt::ElideMiddle);
    list->viewport()->installEventFilter(new WholeNameTips(list));

    // Beside the name column: its icon, margins, the scroll bar and the frame.
    const int beside = list->iconSize().width() + margins + list->verticalScrollBar()->sizeHint().width() +
                       2 * list->frameWidth();
    const int heading =
        header->fontMetrics().horizontalAdvance(list->model()->headerData(0, Qt::Horizontal).toString()) + margins;
    const int least = whole + beside + std::max(heading, kLeastNameRoom * metrics.averageCharWidth());
    const int wanted = whole + beside + kNameRoom * metrics.averageCharWidth();
    const int others = dialog.sizeHint().width() - list->sizeHint().width();
    const int room = dialog.screen() ? dialog.screen()->availableGeometry().width() - others : wanted;
    list->setMinimumWidth(std::max(least, std::min(wanted, room)));
}

void fitSidePanel(QFileDialog& dialog, QListView* places)
{
    if (!places)
        return;
    // The widest entry as the panel draws it (icon, name and margins), and
    // room for a scroll bar should the places outgrow the panel's height.
    const int width = places->sizeHintForColumn(0) + 2 * places->spacing() + 2 * places->frameWidth() +
                      places->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, places);
    const int most = dialog.screen() ? dialog.screen()->availableGeometry().width() / kWidestSidePanelShare : width;
    places->setMinimumWidth(std::max(places->minimumWidth(), std::min(width, most)));
}

}  // namespace

void layOutFileList(QFileDialog& dialog, const FileDialogParts& parts, const QStringList& patterns)
{
    dialog.ensurePolished();
    // The side panel first: the list's room is what the screen has beside it.
    fitSidePanel(dialog, parts.sidePanel);
    fitColumns(dialog, parts.detailedList, patterns);
    if (dialog.layout())
        dialog.layout()->activate();
    dialog.resize(dialog.sizeHint());
}
