/*
 * Holds the texts of the disc error screen: one table for each of five languages and a single
 * message for when no error has been named. ShowDiscErrorScreen turns the drive's error code into
 * a message number and hands that entry to RenderErrorBox, which sizes the box from the raw lines,
 * then fills each "%c" and centres the result. The lines are therefore printf formats, in which a
 * literal percent sign must be doubled. Everything is constant-initialised, so it is ready before
 * any start-up constructor runs.
 */
#include "DE_DiscErrorScreen.h"

// Windows-1252 bytes, the character set of the boot-ROM font, written as octal escapes (a hex escape would take
// the letters after it): \340 a grave, \341 a acute, \350 e grave, \351 e acute, \363 o acute, \337 sharp s,
// \366 o umlaut, \231 the trade-mark sign. Message numbers: cover open, no disc, wrong disc, disc cannot be read,
// fatal error, and an empty one.

namespace
{
// Octal 0366 is 246, the same byte as \366 in a string, held as a character so that it can fill a
// "%c".
constexpr unsigned char c_oUmlaut = 0366;
// The count of 1 makes FormatLine pass just the first character. The default case, for lines that
// give none, prints the same sign.
constexpr SpecialChars c_trademark{1, c_trademarkSign};
}  // namespace

// Shown while s_messageNumber is still -1, when no error code with a message has come up yet.
// After that the last real message stays instead.
constinit const Message ErrorMessageUnknown{Line("UNKNOWN ERROR"), Line(), Line(), Line(), Line(), Line()};

// Entries are picked by index, so every language must keep the same order. An empty Line() between
// two texts keeps its row: with a line step of 24, the third line is placed 3 * 24 + 12 = 84
// pixels below the box's top, whether or not the second has text.
constinit nuxDVDErrorMessageTable ErrorMessagesEnglish = {
    Message(Line("The Disc Cover is open."), Line("Please close the Disc Cover"),
            Line("if you want to continue playing"), Line("QORR:DUSK RELAY."), Line(), Line()),
    Message(Line("Please insert the QORR:DUSK RELAY Game Disc."), Line(), Line(), Line(), Line(), Line()),
    Message(Line("This is not the QORR:DUSK RELAY Game Disc."), Line("Please insert the QORR:DUSK RELAY Game Disc."),
            Line(), Line(), Line(), Line()),
    Message(Line("The Game Disc could not be read."), Line(), Line("Please read the NINTENDO GAMECUBE%c", c_trademark),
            Line("Instruction Booklet for more information."), Line(), Line()),
    // The fourth line gives no special character: its "%c" takes the trade-mark sign all the same.
    Message(Line("An error has occurred."), Line(), Line("Turn the power OFF and check"),
            Line("the NINTENDO GAMECUBE%c"), Line("Instruction Booklet for"), Line("more information.")),
    Message(),
};

constinit nuxDVDErrorMessageTable ErrorMessagesSpanish = {
    Message(Line("La tapa est\341 abierta."), Line("Si quieres seguir jugando a QORR:DUSK RELAY"),
            Line("debes cerrar la tapa."), Line(), Line(), Line()),
    Message(Line("Coloca el disco de QORR:DUSK RELAY."), Line(), Line(), Line(), Line(), Line()),
    Message(Line("Este no es el disco de QORR:DUSK RELAY."), Line("Coloca el disco de QORR:DUSK RELAY."), Line(),
            Line(), Line(), Line()),
    Message(Line("No se puede leer el disco."), Line(), Line("Consulta el manual de instrucciones"),
            Line("de NINTENDO GAMECUBE%c ", c_trademark), Line("para obtener m\341s informaci\363n."), Line()),
    Message(Line("Se ha producido un error."), Line(), Line("Apaga la consola y consulta el manual"),
            Line("de instrucciones de NINTENDO GAMECUBE%c", c_trademark), Line("para obtener m\341s informaci\363n."),
            Line()),
    Message(),
};

// In the long GAMECUBE line "%c" counts as two characters when the box is sized but as one when
// the line is centred, so the box comes out slightly wider than the text needs.
constinit nuxDVDErrorMessageTable ErrorMessagesItalian = {
    Message(Line("Il coperchio disco \350 aperto."), Line("Chiudilo se vuoi continuare"),
            Line("a giocare a QORR:DUSK RELAY."), Line(), Line(), Line()),
    Message(Line("Inserisci il disco di gioco QORR:DUSK RELAY."), Line(), Line(), Line(), Line(), Line()),
    Message(Line("Questo non \350 il disco di gioco QORR:DUSK RELAY."),
            Line("Inserisci il disco di gioco QORR:DUSK RELAY."), Line(), Line(), Line(), Line()),
    Message(Line("Impossibile leggere il disco di gioco."), Line(), Line("Consulta il manuale d'istruzioni"),
            Line("del NINTENDO GAMECUBE%c per ulteriori indicazioni.", c_trademark), Line(), Line()),
    Message(Line("Si \350 verificato un errore."), Line(), Line("Spegni (OFF) e consulta"),
            Line("il manuale d'istruzioni del NINTENDO GAMECUBE%c", c_trademark), Line("per ulteriori indicazioni."),
            Line()),
    Message(),
};

// The first line has to bring its own SpecialChars: without them FormatLine would put the
// trade-mark sign in the middle of the word.
constinit nuxDVDErrorMessageTable ErrorMessagesGerman = {
    Message(Line("Der Disc-Deckel ist ge%cffnet.", SpecialChars(1, c_oUmlaut)),
            Line("Bitte den Disc-Deckel schlie\337en,"), Line("um mit QORR:DUSK RELAY fortzufahren."), Line(), Line(),
            Line()),
    Message(Line("Bitte legen Sie"), Line("die QORR:DUSK RELAY Game Disc ein."), Line(), Line(), Line(), Line()),
    Message(Line("Dies ist nicht die QORR:DUSK RELAY Game Disc."), Line("Bitte legen Sie die"),
            Line("QORR:DUSK RELAY Game Disc ein."), Line(), Line(), Line()),
    Message(Line("Diese Game Disc kann nicht gelesen werden."), Line(),
            Line("Bitte lesen Sie die Bedienungsanleitung,"), Line("um weitere Informationen zu erhalten."), Line(),
            Line()),
    Message(Line("Ein Fehler ist aufgetreten."), Line(),
            Line("Bitte schalten Sie den NINTENDO GAMECUBE%c", c_trademark),
            Line("aus und lesen Sie die Bedienungsanleitung,"), Line("um weitere Informationen zu erhalten."), Line()),
    Message(),
};

// The blank second line of the cover message does not enlarge the box, whose height is the same
// for every message: six lines and one row of margin, 7 * 24 = 168 pixels at a row step of 24.
constinit nuxDVDErrorMessageTable ErrorMessagesFrench = {
    Message(Line("Le couvercle est ouvert."), Line(), Line("Pour continuer \340 jouer \340"), Line("QORR:DUSK RELAY"),
            Line("veuillez fermer le couvercle."), Line()),
    Message(Line("Veuillez ins\351rer le disque : QORR:DUSK RELAY."), Line(), Line(), Line(), Line(), Line()),
    Message(Line("Aucun disque QORR:DUSK RELAY ins\351r\351."),
            Line("Veuillez ins\351rer le disque : QORR:DUSK RELAY."), Line(), Line(), Line(), Line()),
    // The third line ends with a space.
    Message(Line("La lecture du disque a \351chou\351."), Line(), Line("Veuillez vous r\351f\351rer "),
            Line("au manuel d'instructions NINTENDO GAMECUBE%c", c_trademark),
            Line("pour de plus amples informations."), Line()),
    Message(Line("Une erreur est survenue."), Line(), Line("Eteignez la console et r\351f\351rez-vous"),
            Line("au manuel d'instructions NINTENDO GAMECUBE%c", c_trademark),
            Line("pour de plus amples informations."), Line()),
    Message(),
};
