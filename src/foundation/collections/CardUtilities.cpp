/*
 * Deals random hands by copying one shared deck, removing the excluded cards from the copy and
 * letting ListExtensionMethods pick from what remains.
 */
#include "foundation/collections/CardUtilities.h"

#include "foundation/collections/ListExtensionMethods.h"

namespace KestwoldGames {

std::vector<std::string> CardUtilities::GetRandomCards(int count,
                                                       const std::vector<std::string>& excludeList) {
    // Must stay a copy, since the deck is a single static shared by later calls.
    std::vector<std::string> cards = mCards();
    std::erase_if(cards, [&](const std::string& card) {
        return ListExtensionMethods::ContainsItem(excludeList, card);
    });
    // With 50 cards excluded and a count of 5, the hand has at most 2 cards.
    return ListExtensionMethods::GetRandomItems(cards, count);
}

const std::vector<std::string>& CardUtilities::mCards() {
    static const std::vector<std::string> deck = [] {
        std::vector<std::string> cards;
        for (const std::string suit : {"S", "C", "H", "D"}) {
            for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
                cards.push_back(suit + rank);
            }
        }
        return cards;
    }();
    return deck;
}

}  // namespace KestwoldGames
