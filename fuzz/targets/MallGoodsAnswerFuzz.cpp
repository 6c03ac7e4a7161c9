// Mall goods pages: the input as the body of a goods answer, read into goods records. Whatever the bytes,
// names and descriptions stay within their room and the effective price of a full discount is the price.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/mall/MallGoodsList.h"
#include "services/web/WebQueryAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::vector<MallGoodsRecord> list;
    if (!ParseGoodsList(body, list)) return 0;
    WebQueryAnswer answer;
    MallPageQuery header;
    if (answer.Parse(body)) ParseMallQueryHeader(answer, header);
    for (MallGoodsRecord& goods : list) {
        if (goods.goodsName.size() > MallGoodsRecord::kNameRoom || goods.goodsDesc.size() > MallGoodsRecord::kDescRoom)
            std::abort();
        (void)GetGoodsEffectivePrice(goods);
        goods.isDiscount = true;
        goods.discountPrice = 100;
        if (GetGoodsEffectivePrice(goods) != goods.price) std::abort();
    }
    if (!list.empty() && FindGoodsById(list, list.front().goodsId) != &list.front()) std::abort();
    return 0;
}
