quaderfall_test(tst_leinwand SOURCES tst_leinwand.cpp LIBS quaderfall_field)
quaderfall_test(tst_bildverlauf SOURCES tst_bildverlauf.cpp feldspiel.h testspiel.h LIBS quaderfall_game quaderfall_field)
quaderfall_test(tst_feldbild SOURCES tst_feldbild.cpp feldspiel.h testspiel.h bildvergleich.h LIBS quaderfall_game quaderfall_field)
quaderfall_test(tst_regelbild SOURCES tst_regelbild.cpp bildvergleich.h feldspiel.h testspiel.h LIBS quaderfall_field)
