quaderfall_test(tst_updown WINDOW SOURCES tst_updown.cpp LIBS quaderfall_widgets)
quaderfall_test(tst_listbox WINDOW SOURCES tst_listbox.cpp LIBS quaderfall_widgets)
quaderfall_test(tst_panel WINDOW SOURCES tst_panel.cpp LIBS quaderfall_widgets)
quaderfall_test(tst_spielfeldanzeige WINDOW SOURCES tst_spielfeldanzeige.cpp feldspiel.h testspiel.h LIBS quaderfall_widgets quaderfall_game)
if(QUADERFALL_ZUGANGSTESTS)
    quaderfall_test(tst_updownzugang WINDOW SOURCES tst_updownzugang.cpp zugangshilfe.h
                    LIBS quaderfall_widgets Qt6::GuiPrivate)
endif()
