/*
 * Gives the callers access to each seat's labels, portrait and ready mark by seat number, without
 * handing out the controls. The two lookup helpers return null for a seat whose control is not
 * loaded, and the public functions turn that into doing nothing or answering false. No state is
 * kept here: the questions are answered from the controls themselves.
 */
#include "table/seat_view.h"

#include "table/build.h"
#include "table/mainform.h"

namespace tavlo {

namespace {

LabelControl* label(SeatLabel which, int seat) {
    MainForm& f = mainForm();
    // Whatever is neither Name nor Gold falls through to the level labels, so a new SeatLabel
    // value needs its own branch.
    LabelArray& a = which == SeatLabel::Name ? f.Nid : which == SeatLabel::Gold ? f.Cash : f.Level;
    return a.exists(seat) ? &a[seat] : nullptr;
}

PictureControl* readyMark(int seat) {
    PictureArray& ok = mainForm().OK;
    return ok.exists(seat) ? &ok[seat] : nullptr;
}

}  // namespace

void SetSeatLabel(SeatLabel which, int seat, const QString& text, bool toFront) {
    LabelControl* l = label(which, seat);
    if (!l) return;
    l->setCaption(text);
    if (toFront) l->ZOrderFront();
}

bool SeatNameShown(int seat) {
    const LabelControl* l = label(SeatLabel::Name, seat);
    return l && !l->Caption().isEmpty();
}

void ClearSeatPanel(int seat) {
    if (PictureControl* mark = readyMark(seat)) mark->setVisible(false);
    MainForm& f = mainForm();
    // The portrait has no lookup helper, so its existence is checked here before the array is
    // indexed.
    if (f.Tou.exists(seat)) f.Tou[seat].clearPicture();
    for (SeatLabel which : {SeatLabel::Name, SeatLabel::Gold, SeatLabel::Level})
        if (LabelControl* l = label(which, seat)) l->setCaption(QString());
}

void ShowPortrait(int seat, const QString& id) {
    PictureArray& tou = mainForm().Tou;
    if (tou.exists(seat)) LoadTablePicture(id, tou[seat]);
}

void LoadReadyMark(int seat, const QString& id) {
    if (PictureControl* mark = readyMark(seat)) LoadTablePicture(id, *mark);
}

void ShowReadyMark(int seat) {
    PictureControl* mark = readyMark(seat);
    if (!mark) return;
    mark->setVisible(true);
    // Raised at each showing, since other controls may have come to the front in the meantime.
    mark->ZOrderFront();
}

bool ReadyMarkShown(int seat) {
    const PictureControl* mark = readyMark(seat);
    return mark && mark->Visible();
}

void HideReadyMarks() {
    mainForm().OK.forEach([](PictureControl& c) { c.setVisible(false); });
}

}  // namespace tavlo
