quaderfall_test(tst_leinwand SOURCES tst_leinwand.cpp LIBS quaderfall_field)
quaderfall_test(tst_bildverlauf SOURCES tst_bildverlauf.cpp testspiel.h LIBS quaderfall_game quaderfall_field)
quaderfall_test(tst_feldbild SOURCES tst_feldbild.cpp testspiel.h bildvergleich.h LIBS quaderfall_game quaderfall_field)
