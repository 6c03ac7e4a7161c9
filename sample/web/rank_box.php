<?xml version="1.0" encoding="UTF-8"?>
<query>
  <row char_oid="900" name="李逍遥" race_id="1" rank_val="60" clan_name="青云门"/>
  <row char_oid="901" name="赵灵儿" race_id="2" rank_val="56"/>
  <row char_oid="902" name="林月如" race_id="3" rank_val="52" clan_name="蜀山派"/>
  <row char_oid="903" name="阿奴" race_id="1" rank_val="48" clan_name="苗疆"/>
  <row char_oid="904" name="王小虎" race_id="2" rank_val="44"/>
  <row char_oid="905" name="苏媚" race_id="3" rank_val="40" clan_name="天机阁"/>
  <row char_oid="906" name="沈欺霜" race_id="1" rank_val="36" clan_name="蜀山派"/>
  <row char_oid="907" name="石头" race_id="2" rank_val="32"/>
  <row char_oid="908" name="景天" race_id="3" rank_val="28" clan_name="永安当"/>
  <row char_oid="909" name="雪见" race_id="1" rank_val="24" clan_name="唐家堡"/>
  <row char_oid="910" name="龙葵" race_id="2" rank_val="20"/>
  <row char_oid="911" name="紫萱" race_id="3" rank_val="16" clan_name="女娲族"/>
  <row char_oid="912" name="徐长卿" race_id="1" rank_val="12" clan_name="蜀山派"/>
</query>
