<?xml version="1.0" encoding="UTF-8"?>
<query>
  <row char_oid="77" time="1700000000" char_name="李逍遥" op_type="4" params="1"/>
  <row char_oid="901" time="1700000600" char_name="赵灵儿" op_type="4" params="6"/>
  <row char_oid="77" time="1700001200" char_name="李逍遥" op_type="6" params="1,10,50,2,0,0,0"/>
  <row char_oid="902" time="1700001800" char_name="林月如" op_type="100" params="2"/>
</query>
