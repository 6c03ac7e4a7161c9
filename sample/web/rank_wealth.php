<?xml version="1.0" encoding="UTF-8"?>
<query>
  <row char_oid="901" name="赵灵儿" race_id="2" rank_val="12350" clan_name="蜀山派"/>
  <row owner_oid="902" name="林月如" race_id="3" rank_val="12345"/>
</query>
