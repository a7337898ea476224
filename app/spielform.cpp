#include "spielform.h"

#include "app/aussehen.h"
#include "app/hilfetext.h"
#include "assets/bilder.h"
#include "idle/demo.h"
#include "platform/zahltext.h"
#include "widgets/listbox.h"
#include "widgets/panel.h"
#include "widgets/spielfeldanzeige.h"
#include "widgets/updown.h"
#include "widgets/zugang.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <cstdio>

namespace quaderfall {

namespace {

// The name the game suggests until the player types another.
const QString StandardName = QStringLiteral("Rav-Udi");
const QString Webadresse = QStringLiteral("https://quaderfall.example.org");

// The width selector offers exactly the widths that have a highscore table.
static_assert(MinBreite == Bestenliste::KleinsteBreite && MaxBreite == Bestenliste::GroessteBreite);

// A window to assistive technology: a plain top-level widget is only a "filler", which a screen
// reader neither announces nor reads the title of.
QAccessibleInterface* fensterZugang(SpielForm* form) {
    return new QAccessibleWidget(form, QAccessible::Window);
}

} // namespace

SpielForm::SpielForm(Zufall zufall, Uhr uhr, QString top5Pfad, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_besten(std::move(top5Pfad)) {
    // Before it is shown the window has the density of the screen it will appear on.
    const qreal dichte = feldDichte(devicePixelRatioF());
    m_feld = std::make_unique<Feldbild>(steinBildSaetzeFuer(dichte), dichte);
    m_spiel = std::make_unique<Spiel>(*m_feld, std::move(zufall), std::move(uhr));
    zugangAnmelden<SpielForm, fensterZugang>();
    steuerungAnlegen();
    FormCreate();
}

SpielForm::~SpielForm() {
    qApp->removeEventFilter(this);
    // The paint box reads the game, which goes before the child widgets do.
    delete SpielfeldPaintBox;
}

// The controls grouped as the window shows them, then the keyboard's order and the wiring.
void SpielForm::steuerungAnlegen() {
    setWindowTitle(Titel + QString(26, QLatin1Char(' ')) + Webadresse);
    setWindowIcon(programmIcon());
    move(323, 115);
    setFixedSize(464, 540);
    fensterAussehen(this);
    // A screen reader says the game's name, not the blanks and the address of the caption.
    setAccessibleName(Titel);

    punkteAnlegen();
    feldAnlegen();
    einstellungenAnlegen();
    knoepfeAnlegen();
    bestenAnlegen();
    tabFolgeSetzen();
    verbinden();
}

// The score panel: the level above its line, the score below.
void SpielForm::punkteAnlegen() {
    Panel1 = new Panel({.randLinie = false, .bevelBreite = 2, .randBreite = 0}, this);
    Panel1->setGeometry(8, 8, 89, 113);
    farbeSetzen(Panel1, Punktefarbe);
    PunkteLabel = label(Panel1, {16, 76, 54, 20}, QString(), 16);
    farbeSetzen(PunkteLabel, Punktefarbe);
    punkteZeigen(m_spiel->Punkte);
    Label1 = label(Panel1, {16, 52, 54, 20}, QStringLiteral("Punkte:"), 16);
    Label2 = label(Panel1, {8, 12, 41, 20}, QStringLiteral("Level:"), 16);
    LevelLabel = label(Panel1, {56, 12, 27, 20}, QString(), 16);
    levelZeigen(m_spiel->Level);
    Bevel1 = new QFrame(Panel1);
    Bevel1->setGeometry(2, 40, 85, 2);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
}

// The field's panel with its paint box and the help list that lies over it.
void SpielForm::feldAnlegen() {
    SpielPanel = new Panel({.randLinie = true, .bevelBreite = 2, .randBreite = 2}, this);
    SpielPanel->setGeometry(112, 8, 340, 521);
    SpielPanel->setFont(schrift(19));
    farbeSetzen(SpielPanel, Feldfarbe);
    SpielfeldPaintBox = new Spielfeldanzeige(
        *m_feld,
        [this](qreal dichte) { m_feld->dichteSetzen(dichte, steinBildSaetzeFuer(dichte)); },
        SpielPanel->innen());
    SpielfeldPaintBox->setGeometry(7, 8, 322, 502);
    HelpListBox = new ListBox(20, SpielPanel->innen());
    HelpListBox->setGeometry(29, 64, 281, 401);
    HelpListBox->setFont(schrift(16));
    HelpListBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    HelpListBox->setLineWidth(1);
    HelpListBox->addItems(hilfeText());
    HelpListBox->hide();
    HelpListBox->setAccessibleName(QStringLiteral("Hilfetext"));
}

// The player's settings: the name, the field's width and the barriers.
void SpielForm::einstellungenAnlegen() {
    Label3 = label(this, {8, 248, 56, 13}, QStringLiteral("Dein Name:"));
    enger(Label3);
    NameEdit = new QLineEdit(StandardName, this);
    NameEdit->setGeometry(8, 264, 57, 21);
    Label3->setBuddy(NameEdit);

    GroupBox1 = new QGroupBox(QStringLiteral("Breite"), this);
    GroupBox1->setGeometry(8, 296, 89, 49);
    BreiteLabel = label(GroupBox1, {14, 18, 18, 20}, ZahlText(StartBreite, 2), 16);
    BreiteUpDown = new UpDown(int(MinBreite), int(MaxBreite), int(StartBreite), false, GroupBox1);
    BreiteUpDown->setGeometry(40, 16, 41, 25);
    // Tab reaches the selectors, a click on an arrow leaves the focus where it is.
    BreiteUpDown->setFocusPolicy(Qt::TabFocus);

    GroupBox2 = new QGroupBox(QStringLiteral("Barrieren"), this);
    GroupBox2->setGeometry(8, 352, 89, 49);
    BarrierenLabel = label(GroupBox2, {14, 18, 18, 20}, QStringLiteral("00"), 16);
    BarrierenUpDown = new UpDown(0, int(MaxBarrieren), 0, true, GroupBox2);
    BarrierenUpDown->setGeometry(40, 16, 41, 25);
    BarrierenUpDown->setFocusPolicy(Qt::TabFocus);
}

// Start, Stopp and the help button.
void SpielForm::knoepfeAnlegen() {
    StartButton = new QPushButton(QStringLiteral("Start"), this);
    StartButton->setGeometry(32, 412, 54, 54);
    StartButton->setFont(schrift(16));

    StopButton = new QPushButton(QStringLiteral("Stopp"), this);
    StopButton->setGeometry(24, 475, 54, 54);
    StopButton->setFont(schrift(16));

    HelpSpeedButton = new QToolButton(this);
    HelpSpeedButton->setGeometry(77, 260, 25, 25);
    HelpSpeedButton->setAutoRaise(true);
    HelpSpeedButton->setFocusPolicy(Qt::NoFocus);
    // 16 pixels, drawn for the device pixels of the screen it is shown on.
    HelpSpeedButton->setIcon(hilfeIcon());
    HelpSpeedButton->setIconSize({16, 16});
    HelpSpeedButton->setAccessibleName(QStringLiteral("Hilfe"));
    HelpSpeedButton->setAccessibleDescription(
        QStringLiteral("Zeigt die Spielregeln über dem Feld oder blendet sie aus (F1)"));
}

// The highscore table of the current width.
void SpielForm::bestenAnlegen() {
    BestenGroupBox = new QGroupBox(bestenTitel(StartBreite), this);
    BestenGroupBox->setGeometry(8, 136, 89, 102);
    BestenListBox = new ListBox(16, BestenGroupBox);
    BestenListBox->setGeometry(2, 15, 85, 84);
    BestenListBox->setFont(schrift(11));
    BestenListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BestenListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BestenListBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BestenListBox->setLineWidth(2);
}

void SpielForm::tabFolgeSetzen() {
    setTabOrder(StartButton, StopButton);
    setTabOrder(StopButton, NameEdit);
    setTabOrder(NameEdit, BreiteUpDown);
    setTabOrder(BreiteUpDown, BarrierenUpDown);
    setTabOrder(BarrierenUpDown, HelpListBox);
    setTabOrder(HelpListBox, BestenListBox);
    StartButton->setFocus();
}

// The controls' handlers, the game's signals to the controls that show them, and the timers.
void SpielForm::verbinden() {
    connect(StartButton, &QPushButton::clicked, this, &SpielForm::StartButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &SpielForm::StopButtonClick);
    connect(BreiteUpDown, &UpDown::clicked, this, &SpielForm::BreiteUpDownClick);
    connect(BarrierenUpDown, &UpDown::clicked, this, &SpielForm::BarrierenUpDownClick);
    connect(HelpSpeedButton, &QToolButton::clicked, this, &SpielForm::HelpSpeedButtonClick);
    connect(NameEdit, &QLineEdit::textChanged, this, &SpielForm::NameEditChange);
    // F1 as the help button: it types no character, so the game never sees it.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, HelpSpeedButton,
            &QToolButton::click);

    Spiel& s = *m_spiel;
    connect(&s, &Spiel::punkteGeaendert, this, &SpielForm::punkteZeigen);
    connect(&s, &Spiel::levelGeaendert, this, &SpielForm::levelZeigen);
    // The repaint comes after the current event, as a paint box's Invalidate does.
    connect(
        m_feld.get(), &Feldbild::neuZeichnenAngefordert, this,
        [this] { m_spiel->SpielfeldPaintBoxPaint(); }, Qt::QueuedConnection);
    connect(&s, &Spiel::spielZuEnde, this, [this] {
        spielSteuerung(false);
        BestenEintragen();
    });
    timerBinden(s.FallTimer, FallTimer, this, &SpielForm::FallTimerTimer);
    timerBinden(s.DemoTimer, DemoTimer, this, &SpielForm::DemoTimerTimer);
    timerBinden(s.LoeschTimer, LoeschTimer, this, &SpielForm::LoeschTimerTimer);
}

void SpielForm::FormCreate() {
    // Width, height and no piece in play are the game's own start values.
    m_feld->BildLoeschen();
    StopButton->setEnabled(false);
    AbspannZeichnen(*m_spiel, *m_feld);
    m_spielerName = StandardName;
    NameEdit->setText(m_spielerName);
    if (const QString fehler = m_besten.laden(); !fehler.isEmpty())
        fehlerZeigen(fehler);
    connect(&m_besten, &BestenSitzung::anzeigen, this, &SpielForm::bestenZeigen);
    BestenAnzeigen();
    qApp->installEventFilter(this);
}

void SpielForm::FormDestroy() {
    if (m_beendet)
        return;
    m_beendet = true;
    // No event follows the end: the timers must not fire while an error box is open.
    for (QTimer* timer : {&FallTimer, &DemoTimer, &LoeschTimer})
        timer->stop();
    m_spiel->disconnect(this);
    m_feld->disconnect(this);
    // Written at every exit, so that a first run leaves the default tables behind. The one
    // wait of the window's thread: for the save under way and the last one.
    m_besten.beenden();
}

namespace {
// A number shown without its caption, which sits in a label of its own: a screen reader reads
// the label's name instead of its text, so the name says both.
void zahlZeigen(QLabel* label, const QString& titel, const QString& zahl) {
    label->setText(zahl);
    label->setAccessibleName(titel + QLatin1Char(' ') + zahl);
}
} // namespace

void SpielForm::punkteZeigen(std::uint32_t punkte) {
    zahlZeigen(PunkteLabel, QStringLiteral("Punkte"), ZahlText(punkte, 6));
}

void SpielForm::levelZeigen(std::uint32_t level) {
    zahlZeigen(LevelLabel, QStringLiteral("Level"), ZahlText(level, 3));
}

// Shows what the highscore session reports: the merged table with the new row, a failure to
// tell.
void SpielForm::bestenZeigen(const BestenAnzeige& anzeige) {
    if (anzeige.neuZeigen) {
        BestenAnzeigen();
        if (anzeige.platz >= 0 && anzeige.breite == m_spiel->Breite)
            BestenListBox->item(anzeige.platz)->setSelected(true);
    }
    if (!anzeige.meldung.isEmpty())
        fehlerZeigen(anzeige.meldung);
}

void SpielForm::fehlerZeigen(const QString& text) {
    if (m_ohneRueckfrage) {
        std::fprintf(stderr, "quaderfall: %s\n", qPrintable(mitPunkt(text)));
        return;
    }
    QMessageBox::critical(isVisible() ? this : nullptr, Titel, mitPunkt(text));
}

void SpielForm::spielSteuerung(bool laeuft) {
    // A button that loses its use while it has the focus hands the focus to the window, as a
    // classic form does: no control then has it, the keys still reach the game, and Space
    // starts nothing by accident.
    QPushButton* aus = laeuft ? StartButton : StopButton;
    if (aus->hasFocus())
        setFocus();
    StartButton->setEnabled(!laeuft);
    StopButton->setEnabled(laeuft);
    HelpSpeedButton->setEnabled(!laeuft);
    BreiteUpDown->setEnabled(!laeuft);
    BarrierenUpDown->setEnabled(!laeuft);
    if (laeuft)
        HelpListBox->hide();
}

void SpielForm::FallTimerTimer() {
    m_spiel->FallTimerTimer();
}

void SpielForm::LoeschTimerTimer() {
    m_spiel->LoeschTimerTimer();
}

void SpielForm::DemoTimerTimer() {
    quaderfall::DemoTimerTimer(*m_spiel);
}

void SpielForm::StartButtonClick() {
    spielSteuerung(true);
    m_spiel->starten();
}

void SpielForm::StopButtonClick() {
    spielSteuerung(false);
    m_spiel->stoppen();
    BestenEintragen();
}

void SpielForm::NameEditChange() {
    m_spielerName = NameEdit->text();
}

void SpielForm::BarrierenUpDownClick() {
    m_spiel->Barrieren = std::uint32_t(BarrierenUpDown->position());
    BarrierenLabel->setText(ZahlText(m_spiel->Barrieren, 2));
}

void SpielForm::BreiteUpDownClick() {
    HelpListBox->hide();
    breiteSetzen(std::uint32_t(BreiteUpDown->position()));
}

void SpielForm::HelpSpeedButtonClick() {
    if (!HelpListBox->isHidden()) {
        HelpListBox->hide();
        return;
    }
    BreiteUpDown->setPosition(int(StartBreite));
    breiteSetzen(StartBreite);
    HelpListBox->show();
}

// The window, the field's panel and its paint box grow or shrink by a cell per column.
void SpielForm::breiteSetzen(std::uint32_t breite) {
    const int pixel = (int(breite) - int(m_spiel->Breite)) * Zelle;
    setFixedSize(width() + pixel, height());
    SpielPanel->resize(SpielPanel->width() + pixel, SpielPanel->height());
    SpielfeldPaintBox->resize(SpielfeldPaintBox->width() + pixel, SpielfeldPaintBox->height());
    m_spiel->Breite = breite;
    BreiteLabel->setText(ZahlText(breite, 2));
    BestenAnzeigen();
    m_feld->Invalidate();
}

void SpielForm::BestenAnzeigen() {
    BestenGroupBox->setTitle(bestenTitel(m_spiel->Breite));
    // A list is named by nothing beside it, so it carries the table's title itself.
    BestenListBox->setAccessibleName(BestenGroupBox->title());
    BestenListBox->zeilenSetzen(m_besten.liste().zeilen(m_spiel->Breite));
}

void SpielForm::BestenEintragen() {
    AbspannZeichnen(*m_spiel, *m_feld);
    BestenListBox->clearSelection();
    m_besten.eintragen(m_spiel->Breite, m_spiel->Punkte, m_spielerName);
}

} // namespace quaderfall
