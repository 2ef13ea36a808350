// One free time of the card's slot picker: its words, drawn lit while chosen (easing over).
import QtQuick
import Vorn.Design

QuietPill {
    id: chip

    property string words
    property bool chosen: false

    signal pressed()

    title: chip.words
    lit: chip.chosen
    animatesLit: true
    Accessible.name: chip.words
    onActivated: chip.pressed()
}
