#pragma once

#include <QListWidget>

namespace quaderfall {

// A classic list box: rows drawn the way an owner-drawn list without a handler draws them (the
// background, then the text on one line, 2 pixels from the left and centred in height, "&" as
// itself), each `zeilenhoehe` pixels high, and kept as C strings.
class ListBox : public QListWidget {
public:
    ListBox(int zeilenhoehe, QWidget* parent = nullptr);

    // Replaces the rows. A row ends at its first zero character, as a C string does.
    void zeilenSetzen(const QStringList& zeilen);
};

} // namespace quaderfall
