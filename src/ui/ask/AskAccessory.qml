import QtQuick
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The pane beside the ask bar: the notice, then what Return will do in the chosen mode: the
// people to send to, the people a brief can be about, or the find state and results.
Column {
    id: root

    required property AskPaneViewModel pane

    readonly property int part: root.pane.part

    spacing: root.pane.spacing
    // A change of mode brings the new part in on the snappy preset (a plain fade under reduce
    // motion); the notice above it stays.
    onPartChanged: modeChange.restart()

    NumberAnimation {
        id: modeChange
        targets: [hintLine, sendingLine, paneList]
        property: "opacity"
        from: 0
        to: 1
        duration: Design.motionDuration(root.pane.snappyMotion, root.DesignEnvironment.reduceMotion)
        easing: Design.motionEasing(root.pane.snappyMotion, root.DesignEnvironment.reduceMotion)
    }

    StatusLine {
        x: root.pane.noticeInset
        width: root.width - 2 * root.pane.noticeInset
        visible: root.pane.showsNotice
        text: root.pane.notice
        mood: root.pane.noticeMood
    }
    Text {
        id: hintLine
        width: root.width
        height: Math.max(root.pane.hintMinHeight, implicitHeight)
        visible: root.pane.showsHint
        leftPadding: root.pane.hintInset
        rightPadding: root.pane.hintInset
        verticalAlignment: Text.AlignVCenter
        text: root.pane.hint
        textFormat: Text.PlainText
        font: Design.callout
        color: Design.tertiary
        wrapMode: Text.Wrap
        maximumLineCount: root.pane.hintLines
        elide: Text.ElideRight
    }
    Row {
        id: sendingLine
        // Its switch takes Tab from the start of the mode's fade-in.
        DesignEnvironment.shown: true
        height: Math.max(root.pane.hintMinHeight, implicitHeight)
        visible: root.pane.showsSending
        leftPadding: root.pane.hintInset
        rightPadding: root.pane.hintInset
        spacing: root.pane.spacing
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.pane.hint
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.tertiary
            maximumLineCount: 1
        }
        VornButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.pane.showsSwitch
            title: root.pane.switchTitle
            variant: root.pane.switchVariant
            tone: root.pane.switchTone
            onClicked: root.pane.switchFrom()
        }
    }
    // The people of a message or a brief, and the find results, on glass.
    Item {
        id: paneList
        objectName: "paneList"
        // Its rows take Tab from the start of the mode's fade-in.
        DesignEnvironment.shown: true
        width: root.width
        height: list.y + list.implicitHeight + root.pane.listInset
        visible: Rules.either(root.pane.showsPeople, root.pane.showsResults)
        GlassSurface {
            anchors.fill: parent
            radius: root.pane.listRadius
            shadow: true
        }
        Column {
            id: list
            objectName: "paneRows"
            // The find results have no inset at the top: their section titles bring their own.
            x: root.pane.listInset
            y: Rules.pickNumber(root.pane.showsResults, 0, root.pane.listInset)
            width: parent.width - 2 * root.pane.listInset
            Repeater {
                model: root.pane.people
                delegate: Item {
                    id: person
                    required property string title
                    required property var detail
                    required property var avatarName
                    required property string avatarPhoto
                    required property bool important
                    required property bool selected
                    required property int place
                    width: list.width
                    height: personRow.implicitHeight
                    ListRow {
                        id: personRow
                        width: list.width
                        title: person.title
                        detail: person.detail
                        avatarName: person.avatarName
                        avatarPhoto: person.avatarPhoto
                        isImportant: person.important
                        opens: true
                        DesignEnvironment.forceHover: person.selected
                        onOpened: root.pane.openPerson(person.place)
                    }
                }
            }
            Repeater {
                model: root.pane.results
                delegate: Column {
                    id: result
                    required property string title
                    required property var detail
                    required property string icon
                    required property var avatarName
                    required property string avatarPhoto
                    required property bool important
                    required property bool stopsReading
                    required property var when
                    required property string whenStyle
                    required property string tooltip
                    required property bool selected
                    required property int place
                    required property string section
                    required property bool startsSection
                    width: list.width
                    ListSectionTitle {
                        visible: result.startsSection
                        title: result.section
                    }
                    ListRow {
                        width: list.width
                        title: result.title
                        detail: result.detail
                        icon: result.icon
                        avatarName: result.avatarName
                        avatarPhoto: result.avatarPhoto
                        isImportant: result.important
                        stopsReading: result.stopsReading
                        when: result.when
                        whenStyle: result.whenStyle
                        opens: true
                        DesignEnvironment.forceHover: result.selected
                        onOpened: root.pane.openResult(result.place)
                        HoverHandler { id: resultHover }
                        TooltipTip {
                            item: parent
                            text: result.tooltip
                            hovering: resultHover.hovered
                        }
                    }
                }
            }
        }
    }
}
