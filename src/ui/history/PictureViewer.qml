import QtQuick
import Vorn.Design
import Vorn.History
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// One chat picture full size in the space the layer host gives it: fitted, never larger than
// its own size, with the close button at its top-right corner.
Item {
    id: viewer

    required property PictureViewerViewModel viewer
    readonly property var look: viewer.viewer.look
    readonly property real room: Math.max(0, Math.min((viewer.width - viewer.look.padding - viewer.look.padding) / Math.max(1, viewer.viewer.pictureWidth),
                                                      (viewer.height - viewer.look.padding - viewer.look.padding) / Math.max(1, viewer.viewer.pictureHeight), 1))

    Item {
        id: picture
        visible: viewer.viewer.ready
        anchors.centerIn: parent
        width: viewer.viewer.pictureWidth * viewer.room
        height: viewer.viewer.pictureHeight * viewer.room
        Accessible.role: Accessible.Grouping
        Accessible.name: viewer.look.label

        ChatImage {
            anchors.fill: parent
            picture: viewer.viewer.picture
            fill: false
            radius: viewer.look.radius
            Accessible.ignored: true
        }
        VornButton {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: viewer.look.closeInset
            anchors.rightMargin: viewer.look.closeInset
            title: viewer.look.closeTitle
            systemImage: viewer.look.closeSymbol
            variant: viewer.look.closeVariant
            diameter: viewer.look.closeDiameter
            onClicked: viewer.viewer.close()
        }
    }
}
