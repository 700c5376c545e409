// A ciphertext copied by hand with a letter lost in its first line, and the
// text it decodes to once repaired: the README's example of reparieren, and
// the end-to-end test's.
#pragma once

#include <string>

namespace quirvel::cli {

inline const std::string klartext_of_copy_with_a_slip =
    "Am Abend zogen dunkle Wolken über den See, und die Fischer holten ihre Boote\n"
    "an Land. Im Dorf schlossen die Läden früher als sonst, denn alle wollten vor\n"
    "dem Regen zu Hause sein.\n";

inline const std::string copy_with_a_slip =
    "Az nkdns lenDl iflden RHimok eedc tBL ooe, rse wve anAglnn dheoar sLüs noou\n"
    "be eüSi. en onfs ähonlrese nWb eerit dseden ald nendo, eeFh heIc nerslte zsd\n"
    "ulr uiora mh dnatl emue.\n";

}  // namespace quirvel::cli
