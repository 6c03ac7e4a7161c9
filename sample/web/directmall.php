<?xml version="1.0" encoding="UTF-8"?>
<query page="0" limit="6" amount="3">
  <row goods_id="101" price="1000" coin_type="1" is_discount="1" discount_price="85" limit_max="1" template_oid="10001" stack="1" cur_amount="20" preview_item_id="10001" goods_name="青锋剑" goods_desc=""/>
  <row goods_id="102" price="50" coin_type="1" is_discount="0" discount_price="0" limit_max="1" template_oid="20001" stack="1" cur_amount="20" preview_item_id="0" goods_name="回春丹" goods_desc=""/>
  <row goods_id="105" price="1500" coin_type="4" is_discount="0" discount_price="0" limit_max="1" template_oid="10103" stack="1" cur_amount="20" preview_item_id="10103" goods_name="疾风靴" goods_desc=""/>
</query>
