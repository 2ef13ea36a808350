// The later menu: a header with Back or Cancel over the grid of ready-made times and "Pick a
// time", or over the field where a time is typed in words.
import QtQuick
import Vorn.Design
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums nor ids reached from a component.
// qmllint disable unqualified

Item {
    id: view

    required property LaterMenuModel later
    readonly property var metrics: view.later.metrics

    implicitWidth: view.metrics.preferredWidth
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: view.later.accessibilityLabel

    EscapeHandler {
        item: view
        focused: true
        offered: true
        onEscaped: view.later.escape()
    }

    Column {
        id: column
        width: view.width
        spacing: view.metrics.rowSpacing

        Item {
            width: column.width
            height: headerButton.implicitHeight
            Row {
                x: view.metrics.headerInset
                anchors.verticalCenter: parent.verticalCenter
                spacing: view.metrics.headerSpacing
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.metrics.headerSymbol
                    size: view.metrics.headerSymbolSize
                    weight: view.metrics.headerSymbolWeight
                    color: Design.secondary
                    Accessible.ignored: true
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, column.width - headerButton.width - view.metrics.headerRoom)
                    text: view.later.header
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Design.captionEmphasis
                    color: Design.secondary
                }
            }
            VornButton {
                id: headerButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                title: view.later.headerButtonTitle
                variant: view.metrics.quiet
                tone: view.metrics.secondary
                onClicked: view.later.headerAction()
            }
        }

        Loader {
            width: column.width
            active: view.later.choosing
            visible: view.later.choosing
            sourceComponent: gridFace
        }
        Loader {
            width: column.width
            active: view.later.picking
            visible: view.later.picking
            sourceComponent: fieldFace
        }
    }

    Component {
        id: gridFace
        Item {
            implicitHeight: grid.implicitHeight
            enabled: view.later.idle
            Component.onCompleted: view.later.gridShown()
            Grid {
                id: grid
                objectName: "laterGrid"
                x: view.metrics.inset
                columns: view.later.columns(view.width, view.later.tileLeast)
                columnSpacing: view.metrics.gap
                rowSpacing: view.metrics.gap
                Repeater {
                    model: view.later.tiles
                    LaterTile {
                        required property var modelData
                        objectName: modelData.id
                        width: view.later.columnWidth(view.width, view.later.tileLeast)
                        menu: view.later
                        tileID: modelData.id
                        title: modelData.title
                        when: modelData.when
                        label: modelData.label
                        onClicked: view.later.choose(modelData.id)
                    }
                }
            }
        }
    }

    Component {
        id: fieldFace
        Column {
            topPadding: view.metrics.fieldTop
            spacing: view.metrics.fieldSpacing
            VornTextField {
                objectName: "laterField"
                width: parent.width
                label: view.later.fieldLabel
                prompt: view.later.fieldPrompt
                systemImage: view.metrics.fieldSymbol
                text: view.later.words
                reading: view.later.reading
                fieldHeight: view.metrics.fieldHeight
                minHeight: view.metrics.fieldMinHeight
                focusOnAppear: true
                offersSubmit: true
                offersCancel: true
                onEdited: (typed) => view.later.words = typed
                onSubmitted: view.later.commit()
                onCancelled: view.later.stopPicking()
            }
            RefusalLine {
                width: parent.width
                visible: view.later.hasRefusal
                text: view.later.refusal
            }
            Item {
                width: parent.width
                height: moveIt.implicitHeight
                VornButton {
                    id: moveIt
                    objectName: "moveIt"
                    anchors.right: parent.right
                    title: view.later.moveItTitle
                    systemImage: view.metrics.moveItSymbol
                    variant: view.metrics.quiet
                    tone: view.metrics.primary
                    enabled: view.later.moveItEnabled
                    onClicked: view.later.commit()
                }
            }
        }
    }
}
