// The title line of an add-account page.
import QtQuick
import Vorn.Design
import Vorn.Settings

Text {
    id: title

    SettingsLook {
        id: look
    }

    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    font.pixelSize: look.dialogTitleSize
    font.weight: Font.DemiBold
    font.letterSpacing: look.dialogTitleTracking
    color: Design.primary
    Accessible.role: Accessible.Heading
    Accessible.name: title.text
}
