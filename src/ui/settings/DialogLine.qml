// The explaining line under an add-account page's title.
import QtQuick
import Vorn.Design

Text {
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    font: Design.callout
    color: Design.secondary
}
