import QtQuick
import Vorn.Design
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type unqualified

// The tour's offer: the application's icon, "Get to know Vorn", a line of what it is, and
// "Not Now" beside "Start Tour", equally wide. It opens with the keyboard on its first button;
// the panel's keys keep their meaning (Return starts the tour, Escape declines it).
Item {
    id: dialog

    required property GuideOverlayViewModel overlay
    required property GuideLook look

    width: dialog.look.openingWidth
    height: column.height + dialog.look.dialogTop + dialog.look.dialogBottom
    LayerFocus.opens: true
    Accessible.role: Accessible.Dialog
    Accessible.name: dialog.overlay.openingTitle

    GuideSurface {
        anchors.fill: parent
        look: dialog.look
        radius: dialog.look.dialogRadius
    }
    Column {
        id: column
        x: dialog.look.dialogSide
        y: dialog.look.dialogTop
        width: dialog.look.openingContentWidth

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dialog.look.dialogLead
            height: dialog.look.dialogLead
            Accessible.ignored: true
        }
        Item { width: 1; height: dialog.look.dialogTitleTop }
        Text {
            width: parent.width
            text: dialog.overlay.openingTitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: dialog.look.dialogTitleFont
            color: dialog.look.primary
            Accessible.role: Accessible.Heading
            Accessible.name: dialog.overlay.openingTitle
        }
        Item { width: 1; height: dialog.look.openingMessageTop }
        Text {
            objectName: "openingMessage"
            width: parent.width
            text: dialog.overlay.openingMessage
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: dialog.look.dialogMessageLine
            font: dialog.look.dialogMessageFont
            color: dialog.look.secondary
        }
        Item { width: 1; height: dialog.look.dialogButtonsTop }
        Row {
            objectName: "openingButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            width: dialog.look.openingButtonsWidth
            spacing: dialog.look.openingButtonsSpacing
            GuideButton {
                objectName: "notNow"
                width: dialog.look.openingButtonWidth
                large: true
                title: dialog.overlay.notNowTitle
                onClicked: dialog.overlay.decline()
            }
            GuideButton {
                objectName: "startTour"
                width: dialog.look.openingButtonWidth
                large: true
                prominent: true
                title: dialog.overlay.startTourTitle
                onClicked: dialog.overlay.start()
            }
        }
    }
}
