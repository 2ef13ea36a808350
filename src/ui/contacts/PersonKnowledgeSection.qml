// What Vorn knows about a person: nothing before the first load, then "What Vorn knows" with
// the zone line, one row per fact (or the empty text) and the error of the last change.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

// It enters with the kit's appear transition at its first load, so it does not pop in.
VornTransition {
    id: section

    required property KnowledgeViewModel knowledge

    column: true
    shown: section.knowledge.shows
    kind: look.appear
    Component.onCompleted: section.knowledge.appeared()
    // A new handle: a new view model and a new load.
    onKnowledgeChanged: section.knowledge.appeared()
    Component.onDestruction: section.knowledge.disappeared()

    NotesLook {
        id: look
    }

    FormGroup {
        objectName: "knowledgeGroup"
        width: section.width
        title: section.knowledge.title
        detail: section.knowledge.zone

        Text {
            width: parent.width
            height: Math.max(look.factMinHeight, implicitHeight)
            visible: section.knowledge.isEmpty
            verticalAlignment: Text.AlignVCenter
            text: section.knowledge.emptyText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: Design.tertiary
        }
        Repeater {
            model: section.knowledge.factRows
            delegate: Column {
                id: entry
                required property var fact
                width: parent.width
                FormDivider {
                    width: parent.width
                    visible: Rules.not_(entry.fact.first)
                }
                FactRow {
                    width: parent.width
                    knowledge: section.knowledge
                    fact: entry.fact
                }
            }
        }
        FormNote {
            objectName: "knowledgeError"
            width: parent.width
            maxWidth: parent.width
            visible: section.knowledge.hasError
            kind: look.errorKind
            text: section.knowledge.error
        }
    }
}
