#pragma once

#include <QStringList>

namespace quaderfall {

// The 47 rows of the help list, trailing blanks included.
QStringList hilfeText();

} // namespace quaderfall
