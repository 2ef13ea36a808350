// The button that joins a meeting's call: the card's main action from ten minutes before the
// start. A click opens the link, then puts the panel away.
import Vorn.Design
import Vorn.Calendar

VornButton {
    id: join

    required property MeetingCardViewModel card

    objectName: "join"
    title: join.card.words.joinTitle
    systemImage: join.card.words.joinSymbol
    variant: join.card.joinVariant
    meaning: join.card.joinMeaning
    tone: join.card.words.primary
    onClicked: join.card.join()
}
