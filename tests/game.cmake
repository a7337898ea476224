# The rules: all but tst_dauerlauf, which plays them into a real field picture, link only the
# rules and Qt Test, without Qt Gui.
quaderfall_test(tst_spielfeld SOURCES tst_spielfeld.cpp testspiel.h LIBS quaderfall_game)
quaderfall_test(tst_spielzyklus SOURCES tst_spielzyklus.cpp testspiel.h LIBS quaderfall_game)
quaderfall_test(tst_zuege SOURCES tst_zuege.cpp testspiel.h LIBS quaderfall_game)
quaderfall_test(tst_reihen SOURCES tst_reihen.cpp testspiel.h LIBS quaderfall_game)
quaderfall_test(tst_barrieren SOURCES tst_barrieren.cpp testspiel.h LIBS quaderfall_game)
quaderfall_test(tst_dauerlauf SOURCES tst_dauerlauf.cpp testspiel.h LIBS quaderfall_game quaderfall_assets)
