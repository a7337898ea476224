#pragma once

class QTranslator;

namespace quaderfall {

// Qt's own texts (the name box's context menu, the buttons Qt labels itself) in German, the
// language of the whole window, whatever the system's locale. Loads Qt's German translations
// into `uebersetzer` and installs it on the application object, which must exist; false when
// they are not installed (Qt's texts then stay English).
bool qtTexteDeutsch(QTranslator& uebersetzer);

} // namespace quaderfall
