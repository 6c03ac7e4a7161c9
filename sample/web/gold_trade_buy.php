<?xml version="1.0" encoding="UTF-8"?>
<query>
  <row remain_num_sum="40" unit_price="51500"/>
  <row remain_num_sum="6" unit_price="51000"/>
</query>
