/*
 * Gives a list widget rows of one fixed pixel height, painted entirely by its own delegate, and
 * replaces its whole contents in one call.
 */
#include "listbox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace quaderfall {

namespace {

class ZeilenDelegate : public QStyledItemDelegate {
public:
    ZeilenDelegate(int zeilenhoehe, QObject* parent)
        : QStyledItemDelegate(parent), m_hoehe(zeilenhoehe) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool gewaehlt = option.state & QStyle::State_Selected;
        const QPalette& p = option.palette;
        maler->fillRect(option.rect, gewaehlt ? p.highlight() : p.base());
        maler->setPen(gewaehlt ? p.highlightedText().color() : p.text().color());
        maler->setFont(option.font);
        const QRect text = option.rect.adjusted(2, 0, 0, 0);
        maler->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        index.data().toString());
        if (option.state & QStyle::State_HasFocus) {
            QPen punkte(p.text().color(), 1, Qt::DotLine);
            maler->setPen(punkte);
            // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so
            // a 100 by 16 row needs 99 by 15.
            maler->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), m_hoehe};
    }

private:
    int m_hoehe;
};

} // namespace

ListBox::ListBox(int zeilenhoehe, QWidget* parent) : QListWidget(parent) {
    // Holds only while the delegate's size hint gives every row the same height.
    setUniformItemSizes(true);
    // The view takes no ownership of a delegate, so the parent deletes it.
    setItemDelegate(new ZeilenDelegate(zeilenhoehe, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

void ListBox::zeilenSetzen(const QStringList& zeilen) {
    clear();
    for (QString zeile : zeilen) {
        // Text ends at its first NUL: "AB\0CD" becomes "AB", and a leading NUL still adds an empty
        // row.
        if (const qsizetype null = zeile.indexOf(QChar(0)); null >= 0)
            zeile.truncate(null);
        addItem(zeile);
    }
}

} // namespace quaderfall
