#pragma once

#include "field/feldbild.h"
#include "game/spiel.h"
#include "highscores/bestenliste.h"
#include "highscores/bestenliste_datei.h"
#include "highscores/bestensitzung.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quaderfall {

class ListBox;
class Panel;
class Spielfeldanzeige;
class UpDown;

// The game's one window with its controls, its three timers and its handlers.
class SpielForm : public QWidget {
    Q_OBJECT

public:
    // The application's title, also of its error boxes.
    static inline const QString Titel = QStringLiteral("Quaderfall");

    // `zufall` and `uhr` drive the game; `top5Pfad` is where the highscores live.
    SpielForm(Zufall zufall, Uhr uhr, QString top5Pfad = Top5Datei, QWidget* parent = nullptr);
    ~SpielForm() override;

    Spiel& spiel() { return *m_spiel; }
    Feldbild& feld() { return *m_feld; }
    const Bestenliste& bestenliste() const { return m_besten.liste(); }
    BestenSitzung& besten() { return m_besten; }
    const QString& spielerName() const { return m_spielerName; }

    // The handlers, public so that tests can drive them as the event loop does.
    void FallTimerTimer();
    void StartButtonClick();
    // A typed character, before the control with the focus sees it: true when the game takes
    // it, which it does with every character while a game runs. In app/tasten.cpp with the
    // rest of the keys.
    bool FormKeyPress(QChar Key);
    void DemoTimerTimer();
    void BreiteUpDownClick();
    void BarrierenUpDownClick();
    void StopButtonClick();
    void NameEditChange();
    void FormDestroy();
    void HelpSpeedButtonClick();
    void LoeschTimerTimer();

    void BestenAnzeigen();
    void BestenEintragen();

    // The controls, named as the game names them.
    QPushButton* StartButton;
    Panel* Panel1;
    QLabel* PunkteLabel;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* LevelLabel;
    QFrame* Bevel1;
    Panel* SpielPanel;
    Spielfeldanzeige* SpielfeldPaintBox;
    QGroupBox* GroupBox1;
    QLabel* BreiteLabel;
    UpDown* BreiteUpDown;
    QGroupBox* GroupBox2;
    QLabel* BarrierenLabel;
    UpDown* BarrierenUpDown;
    QPushButton* StopButton;
    QLabel* Label3;
    QLineEdit* NameEdit;
    QGroupBox* BestenGroupBox;
    ListBox* BestenListBox;
    ListBox* HelpListBox;
    QToolButton* HelpSpeedButton;

    QTimer FallTimer;
    QTimer DemoTimer;
    QTimer LoeschTimer;

    // The one place that shows an error: a box, as the platform shows an error raised in a
    // handler.
    void fehlerZeigen(const QString& text);
    // From now on errors go to the standard error stream instead of a box: the program is
    // ending because its session does.
    void ohneRueckfrage() { m_ohneRueckfrage = true; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void steuerungAnlegen();
    void punkteAnlegen();
    void feldAnlegen();
    void einstellungenAnlegen();
    void knoepfeAnlegen();
    void bestenAnlegen();
    void tabFolgeSetzen();
    void verbinden();
    void FormCreate();
    void spielSteuerung(bool laeuft);
    void breiteSetzen(std::uint32_t breite);
    void bestenZeigen(const BestenAnzeige& anzeige);
    void punkteZeigen(std::uint32_t punkte);
    void levelZeigen(std::uint32_t level);

    std::unique_ptr<Feldbild> m_feld;
    std::unique_ptr<Spiel> m_spiel;
    BestenSitzung m_besten;
    QString m_spielerName;
    bool m_ohneRueckfrage = false;
    bool m_beendet = false;
};

} // namespace quaderfall
